import QtQuick 2.15
import "rollcallLogic.js" as Logic

// The roll-call board; the window calls the functions below.
Item {
    id: root
    width: 1400
    height: 600

    Rectangle {
        id: grid
        objectName: "grid"
        anchors.fill: parent
        color: "grey"
        property int cardWidth: 210
        property int cardHeight: 80
    }

    function setDisplayAllStudents(display) {
        Logic.setDisplayAllCards(display);
    }

    function setCardDimension(height) {
        grid.cardHeight = height;
    }

    function loadData(data) {
        Logic.addStudent(data);
    }

    function prepareGrid(width, height) {
        root.width = width;
        root.height = height;
    }

    function showData() {
        Logic.startRollCall();
    }

    function registerRemote(code, clickerID) {
        Logic.registerStudent(String(code), String(clickerID));
    }

    function unRegisterRemote(clickerID) {
        Logic.unRegisterStudent(String(clickerID));
    }

    function changePage() {
        Logic.changePage();
    }

    function clearData() {
        Logic.clear();
    }
}
