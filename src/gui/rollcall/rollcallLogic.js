// Paging and registration logic of the roll-call card grid. Imported by
// Grid.qml, whose "grid" item holds the cards; the C++ window is reached
// through the context property "rollcallGUIcallback".

var displayAllCards = true;
var maxColumn = 10;
var maxRow = 30;
var maxIndex = 300;
var currentIndex = 0;
var minVisual = 0;
var board = new Array(maxIndex);
var students = [];
var component = null;

function setDisplayAllCards(display) {
    displayAllCards = display;
}

// Cards that fit whole on a grid of the given size; a card size of 0 fits none.
function boardDimensions(width, height, cardWidth, cardHeight) {
    var columns = cardWidth > 0 ? Math.floor(width / cardWidth) : 0;
    var rows = cardHeight > 0 ? Math.floor(height / cardHeight) : 0;
    return { "columns": Math.max(columns, 0), "rows": Math.max(rows, 0) };
}

function addStudent(data) {
    students.push({
        "name": String(data["name"]),
        "surname": String(data["surname"]),
        "id": String(data["id"]),
        "code": String(data["code"]),
        "visual": minVisual,
        "registered": false,
        "clickerID": ""
    });
}

function needToDisplay(index) {
    var s = students[index];
    if (s.visual > minVisual)
        return false;
    return displayAllCards || !s.registered;
}

// The next student to put on the board, or -1 when none is left.
function getCurrentStudentIndex() {
    for (var i = currentIndex; i < students.length; ++i) {
        if (needToDisplay(i)) {
            currentIndex = i + 1;
            return i;
        }
    }
    currentIndex = students.length;
    return -1;
}

function findMinVisual() {
    var min = 100;
    var found = false;
    for (var i = 0; i < students.length; ++i) {
        if (students[i].registered)
            continue;
        if (!found || students[i].visual < min) {
            min = students[i].visual;
            found = true;
        }
    }
    return found ? min : 100;
}

function findTotalStudentsToVisualize() {
    var count = 0;
    for (var i = 0; i < students.length; ++i) {
        if (!students[i].registered)
            ++count;
    }
    return count;
}

function findLastIndex() {
    for (var p = 0; p < board.length; ++p) {
        if (board[p]) {
            for (var i = 0; i < students.length; ++i) {
                if (students[i].code === board[p].codeLabel)
                    return i;
            }
            return 0;
        }
    }
    return 0;
}

function index(column, row) {
    return column + row * maxColumn;
}

function destroyCards() {
    for (var p = 0; p < board.length; ++p) {
        if (board[p]) {
            board[p].destroy();
            board[p] = null;
        }
    }
}

function createBlock(column, row) {
    var i = getCurrentStudentIndex();
    if (i < 0)
        return;
    if (component === null)
        component = Qt.createComponent("Card.qml");
    if (component.status !== Component.Ready) {
        console.log("error loading block component");
        console.log(component.errorString());
        return;
    }
    var s = students[i];
    s.visual += 1;
    var card = component.createObject(grid, {
        "x": column * grid.cardWidth,
        "width": grid.cardWidth,
        "height": grid.cardHeight,
        "nameLabel": s.name,
        "surnameLabel": s.surname,
        "idLabel": s.id,
        "codeLabel": s.code
    });
    if (card === null) {
        console.log("error creating block");
        console.log(component.errorString());
        return;
    }
    card.y = row * grid.cardHeight;
    card.spawned = true;
    board[index(column, row)] = card;
    if (s.registered) {
        card.setClickerID(s.clickerID);
        card.changeStatus(true);
    }
}

function fillBoard() {
    currentIndex = 0;
    for (var column = 0; column < maxColumn; ++column) {
        for (var row = 0; row < maxRow; ++row) {
            board[index(column, row)] = null;
            createBlock(column, row);
        }
    }
    rollcallGUIcallback.getPageInfo(findLastIndex(), findTotalStudentsToVisualize(), students.length, board.length);
}

function startRollCall() {
    for (var i = 0; i < students.length; ++i)
        students[i].visual = 0;
    destroyCards();
    var size = boardDimensions(grid.width, grid.height, grid.cardWidth, grid.cardHeight);
    maxColumn = size.columns;
    maxRow = size.rows;
    maxIndex = maxRow * maxColumn;
    board = new Array(maxIndex);
    fillBoard();
}

function changePage() {
    destroyCards();
    minVisual = findMinVisual();
    fillBoard();
}

function changeCardStatus(code, clickerID, status) {
    for (var p = 0; p < board.length; ++p) {
        var card = board[p];
        if (!card || card.codeLabel !== code)
            continue;
        if (status)
            card.setClickerID(clickerID);
        else
            card.setCode();
        card.changeStatus(status);
    }
}

function unRegisterStudent(clickerID) {
    for (var i = 0; i < students.length; ++i) {
        var s = students[i];
        if (s.clickerID !== clickerID)
            continue;
        changeCardStatus(s.code, clickerID, false);
        s.clickerID = "";
        s.registered = false;
        s.visual = minVisual + 1;
        return;
    }
}

function registerStudent(code, clickerID) {
    unRegisterStudent(clickerID);
    for (var i = 0; i < students.length; ++i) {
        var s = students[i];
        if (s.code !== code)
            continue;
        s.clickerID = clickerID;
        s.registered = true;
        changeCardStatus(code, clickerID, true);
        return;
    }
}

function clear() {
    students = [];
    destroyCards();
}
