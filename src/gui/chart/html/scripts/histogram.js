// Histogram of a numeric poll: one bar per interval, without gaps, and the
// interval boundaries as clickable tick labels underneath. The program sends
// the whole histogram as one object (updateData) after the vote total.
// Bin keys and boundary labels are texts of the program's making; they only
// ever reach the document through .text() and are compared as plain values.

var height = 300,
    width = 400,
    paddingBottom = 20,
    margin = 10,
    binSpace = 0,
    numBins = 3;

var histoDetails = {};
var chartData = [];
var totalVotes = 0;
var answers = new set();
var chartColor = true;
// The statistics captions; the program puts in the translated ones.
var meanCaption = "Mean  = ";
var stdevCaption = "Std dev = ";

var plotLeft = margin,
    plotRight = width - margin,
    plotTop = margin,
    plotBottom = height - paddingBottom,
    plotWidth = plotRight - plotLeft,
    plotHeight = plotBottom - plotTop;

var duration = 300;

var svg, chart, x, y;

function makeFrame() {
    svg = d3.select("#chart").append("svg")
        .attr("class", "chart")
        .attr("width", "100%")
        .attr("height", "87%")
        .attr("viewBox", "0 0 " + (width + 2 * margin) + " " + height);
    chart = svg.append("g").attr("transform", "translate(19,0)");

    chart.append("clipPath").attr("id", "clip").append("rect")
        .attr("x", plotLeft)
        .attr("y", plotTop)
        .attr("width", plotWidth)
        .attr("height", plotHeight);

    chart.append("line")
        .attr("x1", plotLeft).attr("y1", plotTop)
        .attr("x2", plotRight).attr("y2", plotTop)
        .style("stroke", "black");
    chart.append("line")
        .attr("x1", plotRight).attr("y1", plotTop)
        .attr("x2", plotRight).attr("y2", plotBottom)
        .style("stroke", "black");

    var stat = chart.append("g")
        .attr("class", "statGroup")
        .attr("transform", "translate(385,25)");
    stat.append("text").attr("class", "meanLabel").attr("text-anchor", "end");
    stat.append("text").attr("class", "stdevLabel").attr("text-anchor", "end").attr("dy", "1.1em");
}

function takeHistogram(h) {
    histoDetails = h;
    chartData = h.chartData || [];
    totalVotes = h.totalVotes;
}

function initData() {
    var data = [], ticks = [];
    for (var i = 0; i < numBins; i++) {
        data.push({key: String(i), value: 0});
        ticks.push(String(i));
    }
    ticks.push(String(numBins));
    answers.clear();
    takeHistogram({
        mean: 0, median: 0, stdev: 0, binNum: numBins, numInHisto: 0,
        totalVotesRegistered: 0, totalVotes: 0, min: 0, max: 0, showStat: 0,
        binTicks: ticks, histoValues: data.map(function () { return 0; }), chartData: data
    });
}

function percentText(d) {
    return Math.round(100 * d.value / (totalVotes || 1)) + "%";
}

function countText(d) {
    return "(" + d.value + ")";
}

function binColour(d) {
    if (answers.isEmpty()) {
        return chartColor ? "RoyalBlue" : "darkgrey";
    }
    if (answers.has(d.key)) {
        return chartColor ? "limegreen" : "grey";
    }
    return chartColor ? "darkred" : "lightgrey";
}

// Tick i is the lower boundary of bin i; the last tick closes the last bin,
// whose interval includes its upper limit.
function binOfTick(i) {
    return chartData.length ? chartData[Math.min(i, chartData.length - 1)] : null;
}

function tickColour(i) {
    var d = binOfTick(i);
    if (d && answers.has(d.key)) {
        return chartColor ? "limegreen" : "black";
    }
    return chartColor ? "black" : "grey";
}

function reportBin(d) {
    if (d) {
        callback.callbackCorrectAnswer(d.key, d.value);
    }
}

function setScales(total) {
    x = d3.scale.linear().domain([0, Math.max(chartData.length, 1)]).range([plotLeft, plotRight]);
    y = d3.scale.linear().domain([0, total]).rangeRound([plotTop, plotBottom]);
}

function drawTickAxis() {
    var n = chartData.length;
    var labels = histoDetails.binTicks || [];
    var axis = d3.svg.axis()
        .scale(x)
        .orient("bottom")
        .innerTickSize(6)
        .outerTickSize(0)
        .tickValues(n > 0 ? d3.range(n + 1) : [])
        .tickFormat(function (i) { return i < labels.length ? labels[i] : ""; });
    var ticks = chart.select("g.tickAxis").call(axis).selectAll("g.tick");
    ticks.on("click", function (i) { reportBin(binOfTick(i)); });
    ticks.select("text").style("fill", tickColour);
    fitLabels(svg.node());
}

function drawBins() {
    var n = chartData.length;
    var barWidth = n > 0 ? plotWidth / n - binSpace : 0;
    var layer = chart.select("g.binLayer");

    var bars = layer.selectAll("rect.bin").data(chartData, function (d) { return d.key; });
    bars.enter().append("rect")
        .attr("class", "bin")
        .attr("clip-path", "url(#clip)")
        .attr("x", plotLeft)
        .attr("y", plotBottom)
        .attr("width", barWidth)
        .attr("height", 0)
        .style("stroke", "black")
        .style("fill", binColour)
        .on("click", reportBin);
    bars.transition().duration(duration).ease("linear")
        .attr("x", function (d, i) { return x(i); })
        .attr("width", barWidth)
        .attr("y", function (d) { return plotBottom + plotTop - y(d.value); })
        .attr("height", function (d) { return y(d.value) - plotTop; })
        .style("fill", binColour);
    bars.exit().transition().duration(duration).remove();

    var centre = function (d, i) { return x(i) + barWidth / 2; };
    var labels = chart.select("g.labelLayer").selectAll("text.bins").data(chartData);
    var entered = labels.enter().append("text")
        .attr("class", "bins")
        .attr("text-anchor", "middle")
        .attr("x", width + margin)
        .attr("y", plotBottom + margin)
        .attr("dy", "-1em")
        .style("fill", "black");
    entered.append("tspan").attr("class", "perc");
    entered.append("tspan").attr("class", "value").attr("dy", "1em").attr("x", width + margin);
    labels.select("tspan.perc").text(percentText);
    labels.select("tspan.value").text(countText);
    var moving = labels.transition().duration(duration).ease("linear")
        .attr("x", centre)
        .attr("y", function (d) { return plotBottom - y(d.value); })
        .attr("dy", function (d) { return d.value / (totalVotes || 1) > 0.8 ? "2em" : "-1em"; });
    moving.select("tspan.value").attr("x", centre);
    labels.exit().transition().duration(duration).attr("y", 350).remove();

    var stat = chart.select("g.statGroup");
    stat.style("display", histoDetails.showStat ? null : "none");
    stat.select("text.meanLabel").text(meanCaption + histoDetails.mean);
    stat.select("text.stdevLabel").text(stdevCaption + histoDetails.stdev);
}

function init() {
    initData();
    initVertical();
}

function initVertical() {
    setScales(d3.sum(chartData, function (d) { return d.value; }));

    var percent = d3.scale.linear().domain([0, 100]).range([plotBottom, plotTop]);
    var steps = d3.range(0, 101, 20);
    var bandHeight = (height - margin - paddingBottom) / 10;
    chart.insert("g", ":first-child").selectAll("rect.background").data(steps).enter().append("rect")
        .attr("class", "background")
        .attr("x", plotLeft)
        .attr("y", percent)
        .attr("width", plotWidth)
        .attr("height", function (p) { return p === 0 ? 0 : bandHeight; })
        .style("fill", "whitesmoke");

    chart.append("rect")
        .attr("class", "pane")
        .attr("x", plotLeft)
        .attr("y", plotTop)
        .attr("width", plotWidth)
        .attr("height", plotHeight);
    chart.append("line")
        .attr("x1", plotLeft).attr("y1", plotBottom)
        .attr("x2", plotRight).attr("y2", plotBottom)
        .style("stroke", "black");

    chart.append("g").attr("class", "binLayer");
    chart.append("g").attr("class", "labelLayer");

    chart.append("g")
        .attr("class", "yscale")
        .attr("transform", "translate(" + plotLeft + ",0)")
        .call(d3.svg.axis()
            .scale(percent)
            .orient("left")
            .tickValues(steps)
            .tickFormat(function (p) { return p + "%"; }));
    chart.append("g")
        .attr("class", "tickAxis")
        .attr("transform", "translate(0," + plotBottom + ")");

    drawTickAxis();
    drawBins();
}

function clear() {
    d3.select("#chart").selectAll("*").remove();
    makeFrame();
}

function updateTotalVotes(n) {
    totalVotes = n;
}

function updateData(h) {
    takeHistogram(h);
    setScales(totalVotes);
    drawTickAxis();
    drawBins();
}

function setColor(color) {
    chartColor = !!color;
}

function loadAnswer(key) {
    answers.add(key, true);
}

// A named transition, so that marking a bin does not cut short a redraw that
// is still moving the bars.
function recolour() {
    chart.selectAll("rect.bin").transition("colour").duration(duration).style("fill", binColour);
    chart.selectAll("g.tickAxis g.tick text").transition("colour").duration(duration).style("fill", tickColour);
}

function setBin(key) {
    answers.add(key, true);
    recolour();
}

function unsetBin(key) {
    answers.remove(key);
    recolour();
}

makeFrame();

$("#Answer").on("click", function () {
    callback.callbackCorrectAnswer();
});
$("#compare").on("click", function () {
    callback.callbackCompare();
});
// A new number of bins brings new bin keys, so the marks of the old ones go.
$("#Characters > ul > li").on("click", function () {
    answers.clear();
    callback.callbackPrecision($(this).attr("data-bins"));
});
$("#Horizontal").on("click", function () {
    callback.callbackHorizontal();
});
