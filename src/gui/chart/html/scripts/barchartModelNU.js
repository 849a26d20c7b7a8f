// Numeric answers are short and narrow: less label space per character than
// text answers. The rest of the numeric page is the answer-list model
// (barchartModelAN.js), loaded after this script.
var leftPaddingPerChar = 9;
