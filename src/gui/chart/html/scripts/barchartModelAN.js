// Answer-list chart: one horizontal bar per answer, at most five at a time,
// with a scroll handle when the program holds more answers than it shows.
// The program sends the shown window, its position and the longest label;
// the page draws, animates answers coming and going, and reports wheel and
// drag gestures so that the program can move the window.
//
// The numeric page loads its own model first, which sets a narrower label
// space per character; everything else is shared.

var height = 300;
var width = 400;
var paddingBottom = 20;
var paddingTop = 0;
var paddingRight = 15;
var paddingLeft = 35;
var leftPaddingPerChar = typeof leftPaddingPerChar === "number" ? leftPaddingPerChar : 11;
var binSpace = 15;
var outgoingPos = 150;
var transitionDuration = 300;
var maxNumberOfBinsShown = 5;
var maxScrollBarWidth = 8;
var chartColor = true;
var shiftLabelX = 5;
var etiqueteSystematicShift = 10;
var percVoteSpace = 15;
var scrollDirection = "F";
var yDragNotDefined = -999999;
var yDrag = yDragNotDefined;
var currentIndex = 0;
var scrollEnd = 0;
var scrollBarWidth = 0;
var binSize = 0;
var answers = new set();
var chartData = [];
var totalVotes = 0;
var rightEtiqueteShift = "0.5em";
var leftEtiqueteShift = "-3.0em";
var etiqueteShiftPivot = 0.8;

// Labels longer than this are cut so that the left space stays bounded.
var maxLabelChars = 16;

// The group holding the drawing; null while no frame exists.
var svg = null;
var scrollScale = d3.scale.linear();

function plotRight() {
    return width - paddingRight;
}

function plotBottom() {
    return height - paddingBottom;
}

function keyOf(d) {
    return d.key;
}

function labelText(d) {
    var text = String(d.key);
    return text.length > maxLabelChars ? text.substr(0, maxLabelChars - 1) + "\u2026" : text;
}

function barColor(d) {
    if (answers.isEmpty()) {
        return chartColor ? "RoyalBlue" : "darkgrey";
    }
    if (answers.has(d.key)) {
        return chartColor ? "limegreen" : "grey";
    }
    return chartColor ? "darkred" : "lightgrey";
}

function labelColor(d) {
    if (answers.has(d.key)) {
        return chartColor ? "limegreen" : "black";
    }
    return chartColor ? "black" : "grey";
}

function answerClicked(d) {
    callback.callbackCorrectAnswer(d.key, d.value);
}

function scrollDomain() {
    scrollScale.domain([0, binSize]).rangeRound([0, plotBottom()]);
}

function dragged() {
    if (yDrag === yDragNotDefined) {
        yDrag = d3.event.y;
        return;
    }
    var delta = (scrollScale(scrollEnd) - scrollScale(currentIndex)) / maxNumberOfBinsShown;
    callback.callbackDragScroll(Math.floor((d3.event.y - yDrag) / delta));
}

function dragEnded() {
    yDrag = yDragNotDefined;
    callback.callbackStopDragScroll();
}

// D3 scales by the wheel's pixel distance, which this engine makes half a
// notch's 120 units; the program expects one notch to zoom by 2^0.24 (about
// 1.18), beyond its 1.1 threshold, so the notch count sets the scale here.
function wheeled(zoom, pane) {
    var event = d3.event;
    var units = event.wheelDelta !== undefined ? event.wheelDelta : -event.deltaY * (event.deltaMode ? 120 : 1);
    event.preventDefault();
    zoom.scale(zoom.scale() * Math.pow(2, units * 0.002));
    zoom.event(d3.select(pane));
}

function zoomed() {
    callback.callbackScrollEvent(d3.event.scale);
}

function drawBackground() {
    var plotWidth = width - paddingLeft - paddingRight;
    var ticks = [0, 0.2, 0.4, 0.6, 0.8, 1];
    var share = d3.scale.linear().domain([0, 1]).range([paddingLeft, plotRight()]);

    svg.selectAll("rect.background")
        .data(ticks)
        .enter()
        .append("rect")
        .attr("class", "background")
        .attr("x", function (t) { return t === 0 ? share(t) : share(t) - plotWidth / 10; })
        .attr("y", paddingTop)
        .attr("width", function (t) { return t === 0 ? 0 : plotWidth / 10; })
        .attr("height", plotBottom() - paddingTop)
        .attr("fill", "whitesmoke");

    var zoom = d3.behavior.zoom().on("zoom", zoomed);
    svg.append("rect")
        .attr("class", "pane")
        .attr("x", paddingLeft)
        .attr("y", paddingTop)
        .attr("width", plotWidth)
        .attr("height", plotBottom() - paddingTop)
        .call(zoom)
        .on("wheel.zoom", function () { wheeled(zoom, this); });

    svg.append("g")
        .attr("class", "yscale")
        .attr("transform", "translate(0," + plotBottom() + ")")
        .call(d3.svg.axis().scale(share).orient("bottom").tickValues(ticks).tickFormat(d3.format(".0%")));

    var lines = [
        [paddingLeft, paddingTop, plotRight(), paddingTop],
        [plotRight(), paddingTop, plotRight(), plotBottom()],
        [paddingLeft, paddingTop, paddingLeft, plotBottom()]
    ];
    svg.selectAll("line.frame")
        .data(lines)
        .enter()
        .append("line")
        .attr("class", "frame")
        .attr("x1", function (l) { return l[0]; })
        .attr("y1", function (l) { return l[1]; })
        .attr("x2", function (l) { return l[2]; })
        .attr("y2", function (l) { return l[3]; })
        .attr("stroke", "black");

    scrollDomain();
    svg.append("rect")
        .attr("class", "scroll")
        .attr("x", plotRight() - scrollBarWidth / 2)
        .attr("y", paddingTop)
        .attr("width", scrollBarWidth)
        .attr("height", plotBottom() - paddingTop)
        .attr("rx", 4)
        .attr("ry", 4)
        .attr("stroke", "#555")
        .attr("fill", "#555")
        .call(d3.behavior.drag().on("drag", dragged).on("dragend", dragEnded));
    fitLabels(svg.node().ownerSVGElement, "text.xAxis");
}

function removeFrame() {
    d3.select("#chart").selectAll("svg").remove();
    svg = null;
}

function init() {
    removeFrame();
    svg = d3.select("#chart")
              .append("svg")
              .attr("class", "chart")
              .attr("width", "100%")
              .attr("height", "90%")
              .attr("viewBox", "0 0 " + width + " " + height)
              .append("g");
    drawBackground();
}

function clear() {
    removeFrame();
    chartData = [];
    totalVotes = 0;
    scrollBarWidth = 0;
    answers.clear();
}

function setScrollDirection(d) {
    scrollDirection = d === "F" ? "F" : "B";
}

function setColor(color) {
    chartColor = !!color;
}

function updateCurrentIndex(index, totalBinSize) {
    currentIndex = parseInt(index, 10) || 0;
    binSize = parseInt(totalBinSize, 10) || 0;
    scrollBarWidth = binSize > maxNumberOfBinsShown ? maxScrollBarWidth : 0;
}

function updateTotalVotes(n) {
    totalVotes = Number(n) || 0;
}

function updateData(data, maxlength) {
    var chars = maxlength === undefined ? 4 : Math.max(0, Math.min(Number(maxlength) || 0, maxLabelChars));
    var wanted = chars * leftPaddingPerChar;
    if (paddingLeft !== wanted) {
        removeFrame();
        paddingLeft = wanted;
        init();
    }
    chartData = data || [];
    update();
}

function loadAnswer(key) {
    answers.add(key, true);
}

function loadPrecision(num) {
    uncheckMenuItem("#Characters");
    checkMenuItem(menuEntry("Characters", num));
}

function recolor() {
    if (!svg) {
        return;
    }
    svg.selectAll("rect.bin")
        .transition("color")
        .duration(transitionDuration)
        .ease("linear")
        .attr("fill", barColor);
    svg.selectAll("text.xAxis")
        .transition("color")
        .duration(transitionDuration)
        .ease("linear")
        .attr("fill", labelColor);
}

function setBin(key) {
    answers.add(key, true);
    recolor();
}

function unsetBin(key) {
    answers.remove(key);
    recolor();
}

function update() {
    if (!svg) {
        return;
    }
    var n = chartData.length;
    var x = d3.scale.linear().domain([0, totalVotes]).range([paddingLeft, plotRight()]);
    var y = d3.scale.linear().domain([0, n]).rangeRound([paddingTop, plotBottom()]);
    var barWidth = (plotBottom() - paddingTop) / n - binSpace;
    var comingY = scrollDirection === "F" ? height + outgoingPos : -outgoingPos;
    var goingY = scrollDirection === "F" ? -outgoingPos : height + outgoingPos;
    var shownSum = d3.sum(chartData, function (d) { return d.value; }) || 1;
    var divisor = totalVotes || 1;

    function slotY(d, i) {
        return y(i) + binSpace / 2;
    }
    function etiqueteX(d) {
        return etiqueteSystematicShift + x(d.value);
    }
    function etiqueteShift(d) {
        return d.value / shownSum > etiqueteShiftPivot ? leftEtiqueteShift : rightEtiqueteShift;
    }
    function moving(selection) {
        return selection.transition().duration(transitionDuration).ease("linear");
    }
    function leave(selection) {
        moving(selection).attr("y", goingY).remove();
    }

    var labels = svg.selectAll("text.xAxis").data(chartData, keyOf);
    labels.enter()
        .append("text")
        .attr("class", "xAxis")
        .attr("y", comingY)
        .on("click", answerClicked);
    labels.attr("x", paddingLeft - shiftLabelX)
        .attr("text-anchor", "end")
        .attr("dy", barWidth / 2)
        .attr("fill", labelColor)
        .text(labelText);
    moving(labels).attr("y", slotY);
    leave(labels.exit());
    fitLabels(svg.node().ownerSVGElement, "text.xAxis");

    scrollDomain();
    scrollEnd = Math.min(currentIndex + maxNumberOfBinsShown, binSize);
    svg.select("rect.scroll")
        .attr("x", plotRight() - scrollBarWidth / 2)
        .attr("width", scrollBarWidth)
        .attr("y", scrollScale(currentIndex))
        .attr("height", scrollScale(scrollEnd) - scrollScale(currentIndex));

    var bars = svg.selectAll("rect.bin").data(chartData, keyOf);
    bars.enter()
        .insert("rect", ".yscale")
        .attr("class", "bin")
        .attr("x", paddingLeft)
        .attr("y", comingY)
        .attr("height", barWidth)
        .attr("width", function (d) { return x(d.value) - paddingLeft; })
        .attr("stroke", "black")
        .on("click", answerClicked);
    moving(bars)
        .attr("y", slotY)
        .attr("height", barWidth)
        .attr("width", function (d) { return x(d.value) - paddingLeft; })
        .attr("fill", barColor);
    leave(bars.exit());

    // The share and the count beside each bar, one text of class kind each.
    function etiquetes(kind, dy, text) {
        var marks = svg.selectAll("text." + kind).data(chartData, keyOf);
        marks.enter()
            .append("text")
            .attr("class", kind)
            .attr("text-anchor", "middle")
            .attr("x", etiqueteX)
            .attr("y", comingY);
        marks.attr("dx", etiqueteShift).attr("dy", dy).text(text);
        moving(marks).attr("x", etiqueteX).attr("y", slotY);
        leave(marks.exit());
    }
    etiquetes("perc", barWidth / 2, function (d) { return Math.round(d.value / divisor * 100) + "%"; });
    etiquetes("votes", barWidth / 2 + percVoteSpace, function (d) { return "(" + d.value + ")"; });
}

$("#Answer").on("click", function () {
    callback.callbackCorrectAnswer();
});

$("#compare").on("click", function () {
    callback.callbackCompare();
});

// A new precision changes what the answers are, so the marks go; the program
// sends the answers again.
$("#Characters > ul > li").on("click", function () {
    answers.clear();
    callback.callbackPrecision(this.id);
});

$("#Histogram").on("click", function () {
    callback.callbackHistogram();
});
