// Multiple-choice chart: one bar per answer, vertical or horizontal, with the
// votes of demographic groups stacked over the vertical bars while a filter is
// applied. Answer keys are any text typed by voters: they are only compared
// and drawn with .text(), never used in a selector or as markup.

var width = 452;
var height = 340;
var paddingBottom = 60;
var margin = 10;
var binSpace = 10;

var plotLeft = margin;
var plotRight = width - margin;
var plotTop = margin;
var plotBottom = height - paddingBottom;
var scrollOffset = 150;
var transitionTime = 300;
var percentTicks = [0, 20, 40, 60, 80, 100];

var officialColors = ["rgb(23, 151, 221)", "rgb(197, 53, 104)", "rgb(238, 238, 0)", "rgb(132, 71, 214)",
                      "rgb(233, 141, 0)"];
var demographicsColors = ["#006DB7", "#855F7E", "#AEDAFF", "#EDAECE", "#F05451"];
var answerKeys = ["A", "B", "C", "D", "E"];

function emptyChartData() {
    return answerKeys.map(function (key) {
        return {key: key, value: 0};
    });
}

function placeholderGroups() {
    return ["firstGroup", "secondGroup", "thirdGroup", "fourthGroup", "fifthGroup"].map(function (label) {
        return {
            values: answerKeys.map(function (key) {
                return {key: key, y: 1};
            }),
            groupLabel: label
        };
    });
}

var loadedKind = chartKind;
var chartData = emptyChartData();
var demographicsChartData = placeholderGroups();
var totalVotes = 0;
var answers = new set();
var chartColor = true;
var colors = officialColors;
var applyDemographicsFilter = false;
var whichDemographics = 0;
var runDemographics = false;
var scrollDirection = "F";

var barWidth = 0;
var x = d3.scale.linear();
var y = d3.scale.linear();
var svg = null;
var chart = null;

// One zoom behaviour for the whole page life, so its scale keeps counting
// across re-initialisations (resetPage starts a new life); the program turns
// scale steps into scrolling.
function newZoom() {
    return d3.behavior.zoom().on("zoom", function () {
        callback.callbackScrollEvent(d3.event.scale);
    });
}

var zoom = newZoom();

function keyOf(d) {
    return d.key;
}

function indexOfKey(key) {
    for (var i = 0; i < chartData.length; i++) {
        if (chartData[i].key === key) {
            return i;
        }
    }
    return -1;
}

function sumOfValues() {
    return d3.sum(chartData, function (d) {
        return Number(d.value);
    });
}

function share(value, total) {
    return Number(value) / (Number(total) || 1);
}

function percentText(d) {
    return Math.round(100 * share(d.value, totalVotes)) + "%";
}

function countText(d) {
    return "(" + d.value + ")";
}

function barColor(d) {
    if (!answers.isEmpty()) {
        if (answers.has(d.key)) {
            return "limegreen";
        }
        return chartColor ? "darkred" : "lightgrey";
    }
    if (!chartColor) {
        return "darkgrey";
    }
    if (chartKind === "Vertical") {
        var index = Math.max(indexOfKey(d.key), 0);
        return colors[index % colors.length];
    }
    return "RoyalBlue";
}

function labelColor(d) {
    return answers.has(d.key) ? "limegreen" : "black";
}

function groupColor(index) {
    return chartColor ? colors[index % colors.length] : "darkgrey";
}

// Colour transitions end on the exact colour text (D3 would leave its own hex
// form), so the fill always reads as the colour rules name it.
function fillTween(colorOf) {
    return function (d, i, current) {
        var target = colorOf(d);
        var between = d3.interpolateRgb(current || target, target);
        return function (t) {
            return t >= 1 ? target : between(t);
        };
    };
}

function answerClicked(d) {
    if (applyDemographicsFilter) {
        return;
    }
    callback.callbackCorrectAnswer(d.key, d.value);
}

function demographicsClicked(i) {
    callback.callbackDemographics(i);
}

function createFrame(clipHeight) {
    svg = d3.select("#chart")
              .append("svg")
              .attr("class", "chart")
              .attr("width", "100%")
              .attr("height", "89%")
              .attr("viewBox", "0 0 " + (width + 20) + " " + height);
    chart = svg.append("g").attr("transform", "translate(30,0)");
    chart.append("clipPath")
        .attr("id", "clip")
        .append("rect")
        .attr("x", margin)
        .attr("y", margin)
        .attr("width", width - 2 * margin)
        .attr("height", clipHeight);
    chart.append("line").attr({x1: plotLeft, x2: plotRight, y1: plotTop, y2: plotTop}).style("stroke", "black");
    chart.append("line").attr({x1: plotRight, x2: plotRight, y1: plotTop, y2: plotBottom}).style("stroke", "black");
}

// The drawing of an init lives in these groups, back to front.
var layerNames = ["backgroundLayer", "paneLayer", "bars", "demographicsLayer", "axisLayer", "xAxis", "binLabels",
                  "legend"];

function createLayers() {
    chart.selectAll("g.layer").remove();
    layerNames.forEach(function (name) {
        chart.append("g").attr("class", "layer " + name);
    });
}

function layer(name) {
    return chart.select("g.layer." + name);
}

function isDrawn() {
    return chart !== null && !layer("bars").empty();
}

function addPane() {
    layer("paneLayer")
        .append("rect")
        .attr("class", "pane")
        .attr("x", plotLeft)
        .attr("y", plotTop)
        .attr("width", plotRight - plotLeft)
        .attr("height", plotBottom - plotTop)
        .call(zoom)
        // Only the wheel and double clicks zoom: a drag would report the
        // unchanged scale on every mouse move.
        .on("mousedown.zoom", null);
}

function addBinLabel(selection) {
    var text = selection.append("text")
                   .attr("class", "bins")
                   .attr("text-anchor", "middle")
                   .attr("fill", "black")
                   .attr("clip-path", "url(#clip)");
    text.append("tspan").attr("class", "perc");
    text.append("tspan").attr("class", "value").attr("dy", "1em");
    return text;
}

function writeBinLabels(selection) {
    selection.select("tspan.perc").text(percentText);
    selection.select("tspan.value").text(countText);
}

function init() {
    if (chartKind === "Vertical") {
        initVertical();
    } else {
        initHorizontal();
    }
    fitLabels(svg.node(), "text.xAxis");
}

// What both kinds draw alike: the background bands, the percent axis and the
// bars' looks and clicks.
function addBackground() {
    return layer("backgroundLayer")
        .selectAll("rect.background")
        .data(percentTicks)
        .enter()
        .append("rect")
        .attr("class", "background")
        .attr("fill", "whitesmoke");
}

function addPercentAxis(percent, orient, transform) {
    layer("axisLayer")
        .append("g")
        .attr("class", "yscale")
        .attr("transform", transform)
        .call(d3.svg.axis().scale(percent).orient(orient).tickValues(percentTicks).tickFormat(function (t) {
            return t + "%";
        }));
}

function addBars(entering) {
    return entering.append("rect")
        .attr("class", "bin")
        .attr("clip-path", "url(#clip)")
        .attr("fill", barColor)
        .attr("stroke", "black")
        .on("click", answerClicked);
}

function verticalBarX(d, i) {
    return x(i) + binSpace / 2;
}

function verticalCentre(d, i) {
    return x(i) + binSpace / 2 + barWidth / 2;
}

function verticalBarTop(d) {
    return plotBottom + plotTop - y(d.value);
}

function verticalBarHeight(d) {
    return y(d.value) - plotTop;
}

function verticalLabelY(d) {
    return plotBottom - y(d.value);
}

function placeVerticalLabels() {
    rebindAnswerLabels().attr("x", verticalCentre).attr("y", plotBottom + paddingBottom).attr("dy", "-2.6em");
}

function initVertical() {
    chartKind = "Vertical";
    changeMenuKind("Vertical");
    createLayers();
    var n = chartData.length;
    barWidth = (width - 2 * margin) / n - binSpace;

    var bandHeight = (height - margin - paddingBottom) / 10;
    var percent = d3.scale.linear().domain([0, 100]).range([plotBottom, plotTop]);
    addBackground()
        .attr("x", plotLeft)
        .attr("y", percent)
        .attr("width", plotRight - plotLeft)
        .attr("height", function (t) {
            return t === 0 ? 0 : bandHeight;
        });
    addPane();

    x = d3.scale.linear().domain([0, n]).range([plotLeft, plotRight]);
    y = d3.scale.linear().domain([0, sumOfValues()]).rangeRound([plotTop, plotBottom]);

    layer("axisLayer")
        .append("line")
        .attr({x1: plotLeft, x2: plotRight, y1: plotBottom, y2: plotBottom})
        .style("stroke", "black");
    addPercentAxis(percent, "left", "translate(" + plotLeft + ",0)");
    placeVerticalLabels();

    addBars(layer("bars").selectAll("rect.bin").data(chartData, keyOf).enter())
        .attr("x", verticalBarX)
        .attr("y", verticalBarTop)
        .attr("height", verticalBarHeight)
        .attr("width", barWidth);

    var labels = addBinLabel(layer("binLabels").selectAll("text.bins").data(chartData).enter())
                     .attr("x", verticalCentre)
                     .attr("y", verticalLabelY)
                     .attr("dy", "-1em");
    labels.select("tspan.value").attr("x", verticalCentre);
    writeBinLabels(labels);

    // A re-initialisation with a filter still applied shows the groups as a
    // redraw would.
    if (runDemographics) {
        drawDemographics();
    }
}

function horizontalLabelY(d, i) {
    return y(i) + 15;
}

function horizontalBarY(d, i) {
    return y(i) + 5;
}

function horizontalEnd(d) {
    return plotLeft + x(d.value);
}

function horizontalBarWidth(d) {
    return x(d.value) - plotLeft;
}

function placeHorizontalLabels() {
    rebindAnswerLabels().attr("x", 0).attr("y", horizontalLabelY).attr("dy", barWidth / 2);
}

function initHorizontal() {
    chartKind = "Horizontal";
    changeMenuKind("Horizontal");
    createLayers();
    var n = chartData.length;
    barWidth = (height - 70) / n - binSpace;

    var bandWidth = (width - margin) / 10;
    var percent = d3.scale.linear().domain([0, 100]).range([plotLeft, plotRight]);
    addBackground()
        .attr("x", function (t) {
            return percent(t) - (t === 0 ? 0 : bandWidth);
        })
        .attr("y", plotTop)
        .attr("width", function (t) {
            return t === 0 ? 0 : bandWidth;
        })
        .attr("height", plotBottom - plotTop);
    addPane();

    layer("axisLayer")
        .append("line")
        .attr({x1: plotLeft, x2: plotLeft, y1: plotTop, y2: plotBottom})
        .style("stroke", "black");

    x = d3.scale.linear().domain([0, sumOfValues()]).range([plotLeft, plotRight]);
    y = d3.scale.linear().domain([0, n]).rangeRound([plotTop, plotBottom]);

    addPercentAxis(percent, "bottom", "translate(0," + plotBottom + ")");
    placeHorizontalLabels();

    addBars(layer("bars").selectAll("rect.bin").data(chartData, keyOf).enter())
        .attr("x", plotLeft)
        .attr("y", horizontalBarY)
        .attr("width", horizontalBarWidth)
        .attr("height", barWidth);

    var labels = addBinLabel(layer("binLabels").selectAll("text.bins").data(chartData).enter())
                     .attr("y", horizontalBarY)
                     .attr("dy", barWidth / 2);
    labels.selectAll("tspan").attr("x", horizontalEnd).attr("dx", "0.5em");
    writeBinLabels(labels);
}

function clear() {
    d3.select("#chart").selectAll("*").remove();
    svg = null;
    chart = null;
    chartData = emptyChartData();
    totalVotes = 0;
    createFrame(plotBottom - plotTop);
}

function updateTotalVotes(n) {
    totalVotes = Number(n);
}

function updateCurrentIndex(index, binSize) {
    // The five answers always fit: there is no window to move.
}

function updateData(data) {
    chartData = data;
    demographicsChartData = [];
    applyDemographicsFilter = false;
    redraw();
}

function updateDataAfterApplyDemographics(data, maxlength, groups, which) {
    chartData = data;
    demographicsChartData = groups;
    whichDemographics = Number(which);
    applyDemographicsFilter = whichDemographics > 0;
    if (applyDemographicsFilter) {
        runDemographics = true;
    }
    colors = applyDemographicsFilter ? demographicsColors : officialColors;
    redraw();
}

function redraw() {
    if (!isDrawn()) {
        init();
    }
    if (chartKind === "Vertical") {
        rescaleVertical();
        redrawVertical();
    } else {
        rescaleHorizontal();
        redrawHorizontal();
    }
    fitLabels(svg.node(), "text.xAxis");
}

function rebindAnswerLabels() {
    var labels = layer("xAxis").selectAll("text.xAxis").data(chartData, keyOf);
    labels.enter()
        .append("text")
        .attr("class", "xAxis")
        .attr("text-anchor", chartKind === "Vertical" ? "middle" : "end")
        .on("click", answerClicked);
    labels.exit().remove();
    labels.text(keyOf).attr("fill", labelColor);
    return labels;
}

function rescaleVertical() {
    var n = chartData.length;
    y = d3.scale.linear().domain([0, totalVotes]).rangeRound([plotTop, plotBottom]);
    x = d3.scale.linear().domain([0, n]).range([plotLeft, plotRight]);
    barWidth = (width - 2 * margin) / n - binSpace;
    placeVerticalLabels();
}

function rescaleHorizontal() {
    var n = chartData.length;
    x = d3.scale.linear().domain([0, totalVotes]).range([plotLeft, plotRight]);
    y = d3.scale.linear().domain([0, n]).rangeRound([plotTop, plotBottom]);
    barWidth = (height - 70) / n - binSpace;
    placeHorizontalLabels();
}

function redrawVertical() {
    if (!applyDemographicsFilter) {
        var enterX = scrollDirection === "F" ? width + scrollOffset : -scrollOffset;
        var exitX = scrollDirection === "F" ? -scrollOffset : width + scrollOffset;
        var bars = layer("bars").selectAll("rect.bin").data(chartData, keyOf);
        addBars(bars.enter()).attr("x", enterX).attr("y", plotBottom).attr("height", 0).attr("width", barWidth);
        bars.transition()
            .duration(transitionTime)
            .ease("linear")
            .attr("x", verticalBarX)
            .attr("y", verticalBarTop)
            .attr("height", verticalBarHeight)
            .attr("width", barWidth)
            .attrTween("fill", fillTween(barColor));
        bars.exit().transition().duration(transitionTime).ease("linear").attr("x", exitX).remove();
    }

    var labels = layer("binLabels").selectAll("text.bins").data(chartData);
    addBinLabel(labels.enter()).attr("y", plotBottom).attr("dy", "-1em");
    labels.exit().remove();
    writeBinLabels(labels);
    labels.transition()
        .duration(transitionTime)
        .ease("linear")
        .attr("x", verticalCentre)
        .attr("y", verticalLabelY)
        .attr("dy", function (d) {
            return share(d.value, totalVotes) > 0.8 ? "2em" : "-1em";
        });
    labels.select("tspan.value").transition().duration(transitionTime).ease("linear").attr("x", verticalCentre);

    if (runDemographics) {
        drawDemographics();
    }
}

function redrawHorizontal() {
    layer("bars")
        .selectAll("rect.bin")
        .data(chartData, keyOf)
        .transition()
        .duration(transitionTime)
        .ease("linear")
        .attr("y", horizontalBarY)
        .attr("height", barWidth)
        .attr("width", horizontalBarWidth)
        .attrTween("fill", fillTween(barColor));

    var sum = sumOfValues();
    var labels = layer("binLabels").selectAll("text.bins").data(chartData);
    addBinLabel(labels.enter()).attr("y", horizontalBarY).attr("dy", barWidth / 2);
    labels.exit().remove();
    writeBinLabels(labels);
    labels.transition().duration(transitionTime).ease("linear").attr("y", horizontalBarY).attr("dy", barWidth / 2);
    labels.select("tspan.perc")
        .transition()
        .duration(transitionTime)
        .ease("linear")
        .attr("x", horizontalEnd)
        .attr("dx", function (d) {
            return share(d.value, sum) > 0.8 ? "-3.0em" : "0.5em";
        });
    labels.select("tspan.value")
        .transition()
        .duration(transitionTime)
        .ease("linear")
        .attr("x", horizontalEnd)
        .attr("dx", function (d) {
            return share(d.value, totalVotes) > 0.8 ? "-3.0em" : "0.5em";
        });
}

function legendX(g, i) {
    return i % 2 === 0 ? 12 : (width - 20) / 2;
}

function legendY(g, i) {
    return i < 2 ? 302 : (i < 4 ? 314 : 326);
}

// Legend entries are matched by position and label, so two groups with the
// same caption still get an entry each.
function legendKey(g, i) {
    return i + "\n" + g.groupLabel;
}

function drawDemographics() {
    if (!applyDemographicsFilter) {
        demographicsChartData = [];
    }
    var groups = demographicsChartData;
    d3.layout.stack().values(function (g) {
        return g.values;
    })(groups);
    var votes = d3.scale.linear().domain([0, totalVotes]).rangeRound([plotTop, plotBottom]);

    var legend = layer("legend");
    var squares = legend.selectAll("rect.groupbin").data(groups, legendKey);
    squares.enter().append("rect").attr("class", "groupbin").attr("width", 10).attr("height", 10).attr("stroke",
                                                                                                       "black");
    squares.exit().remove();
    squares.attr("x", legendX).attr("y", legendY).attr("fill", function (g, i) {
        return groupColor(i);
    });
    var captions = legend.selectAll("text.grouptext").data(groups, legendKey);
    captions.enter().append("text").attr("class", "grouptext").attr("font-size", "10px").attr("fill", "black");
    captions.exit().remove();
    captions
        .attr("x", function (g, i) {
            return legendX(g, i) + 20;
        })
        .attr("y", legendY)
        .attr("dy", "0.8em")
        .text(function (g) {
            return g.groupLabel;
        });

    var containers = layer("demographicsLayer").selectAll("g.demographics").data(groups);
    containers.enter().append("g").attr("class", "demographics");
    containers.exit().remove();
    containers.attr("fill", function (g, i) {
        return groupColor(i);
    });

    function segmentTop(v) {
        return plotBottom + plotTop - votes(v.y0 + v.y);
    }
    function segmentHeight(v) {
        return votes(v.y) - plotTop;
    }

    var segments = containers.selectAll("rect.bin").data(function (g) {
        return g.values;
    });
    segments.enter().append("rect").attr("class", "bin").attr("stroke", "black");
    segments.exit().remove();
    segments.attr("x", verticalBarX).attr("y", segmentTop).attr("height", segmentHeight).attr("width", barWidth);

    var counts = containers.selectAll("text.demographicsbins").data(function (g) {
        return g.values;
    });
    counts.enter()
        .append("text")
        .attr("class", "demographicsbins")
        .attr("text-anchor", "middle")
        .attr("font-size", "14px")
        .attr("fill", "black");
    counts.exit().remove();
    counts.attr("x", verticalCentre).attr("y", segmentTop).attr("dy", "1em").text(function (v) {
        return segmentHeight(v) < 14 ? "" : v.y;
    });
}

function setColor(color) {
    chartColor = Boolean(color);
    colors = officialColors;
}

function setDemographicsGroupColors() {
    colors = demographicsColors;
}

function setScrollDirection(d) {
    scrollDirection = d === "F" ? "F" : "B";
}

function recolor() {
    if (!isDrawn()) {
        return;
    }
    layer("bars")
        .selectAll("rect.bin")
        .transition("colour")
        .duration(transitionTime)
        .ease("linear")
        .attrTween("fill", fillTween(barColor));
    layer("xAxis")
        .selectAll("text.xAxis")
        .transition("colour")
        .duration(transitionTime)
        .ease("linear")
        .attrTween("fill", fillTween(labelColor));
}

function loadAnswer(key) {
    answers.add(key, true);
    checkMenuItem(menuEntry("Answer", key));
}

function setBin(key) {
    answers.add(key, true);
    uncheckMenuItem("#Answer");
    answers.keys().forEach(function (k) {
        checkMenuItem(menuEntry("Answer", k));
    });
    recolor();
}

function unsetBin(key) {
    answers.remove(key);
    uncheckMenuItem(menuEntry("Answer", key));
    recolor();
}

function loadDemographicsQuestion(id) {
    uncheckMenuItem("#Demographics");
    checkMenuItem(menuEntry("Demographics", id));
}

createFrame(height);

// The menu bar's elements with their attributes as the bar is made, for
// resetPage. The program may have marked entries by then (the bar is made
// after the page reports it is loaded): those class names are taken as the
// page had them before.
var menuMarks = ["checkmark", "inlining", "ui-state-disabled"];
var menuAsLoaded = null;

function menuElements() {
    return Array.prototype.slice.call(document.querySelectorAll("#menu, #menu *"));
}

function attributesOf(element) {
    var out = {};
    Array.prototype.forEach.call(element.attributes, function (a) {
        out[a.name] = a.value;
    });
    return out;
}

function classNames(element) {
    return (element.getAttribute("class") || "").split(/\s+/).filter(Boolean);
}

var marksAsLoaded = menuElements().map(function (element) {
    return {element: element, names: classNames(element)};
});

function marksOf(element) {
    for (var i = 0; i < marksAsLoaded.length; i++) {
        if (marksAsLoaded[i].element === element) {
            return marksAsLoaded[i].names;
        }
    }
    return [];
}

var makeMenubar = $.fn.menubar;
$.fn.menubar = function () {
    var made = makeMenubar.apply(this, arguments);
    menuAsLoaded = menuElements().map(function (element) {
        var attributes = attributesOf(element);
        var before = marksOf(element);
        var names = before.concat(classNames(element).filter(function (name) {
            return before.indexOf(name) < 0 && menuMarks.indexOf(name) < 0;
        }));
        if (names.length) {
            attributes["class"] = names.join(" ");
        } else {
            delete attributes["class"];
        }
        delete attributes["data-source"];
        return {element: element, attributes: attributes};
    });
    return made;
};

// Puts the page back as it was when loaded, so the program can start a poll
// on it without loading it again (loading its libraries takes long). False,
// with nothing changed, when the menu bar is no longer made of the elements
// it was loaded with: the page must then be loaded.
function resetPage() {
    var elements = menuElements();
    if (!menuAsLoaded || elements.length !== menuAsLoaded.length) {
        return false;
    }
    for (var i = 0; i < elements.length; i++) {
        if (elements[i] !== menuAsLoaded[i].element) {
            return false;
        }
    }
    $("#menu .ui-menu").each(function () {
        var menu = $(this);
        if (menu.menu("instance")) {
            menu.menu("blur");
        }
    });
    // The menu texts are the program's to translate: data-source stays.
    menuAsLoaded.forEach(function (entry) {
        var element = entry.element;
        Array.prototype.map.call(element.attributes, function (a) {
            return a.name;
        }).forEach(function (name) {
            if (name !== "data-source" && !Object.prototype.hasOwnProperty.call(entry.attributes, name)) {
                element.removeAttribute(name);
            }
        });
        Object.keys(entry.attributes).forEach(function (name) {
            if (name !== "data-source" && element.getAttribute(name) !== entry.attributes[name]) {
                element.setAttribute(name, entry.attributes[name]);
            }
        });
    });
    if (document.activeElement && document.activeElement !== document.body) {
        document.activeElement.blur();
    }
    window.scrollTo(0, 0);

    chartKind = loadedKind;
    chartData = emptyChartData();
    demographicsChartData = placeholderGroups();
    totalVotes = 0;
    answers = new set();
    chartColor = true;
    colors = officialColors;
    applyDemographicsFilter = false;
    whichDemographics = 0;
    runDemographics = false;
    scrollDirection = "F";
    barWidth = 0;
    x = d3.scale.linear();
    y = d3.scale.linear();
    zoom = newZoom();
    d3.select("#chart").selectAll("*").remove();
    svg = null;
    chart = null;
    createFrame(height);
    return true;
}
