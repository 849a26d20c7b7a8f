import QtQuick 2.15

// One student's card. Every text is plain text: roster names come from files.
Item {
    id: card

    property bool spawned: false
    property string nameLabel: ""
    property string surnameLabel: ""
    property string idLabel: ""
    property string codeLabel: ""
    property string clickerIDLabel: ""

    // Shown colours; a status change flashes them and fades to the rest colours.
    property color cardColor: "white"
    property color textColor: "black"
    property color codeColor: "darkslateblue"
    property color restCardColor: "white"
    property color restTextColor: "black"
    property color restCodeColor: "darkslateblue"

    function setClickerID(clickerID) {
        clickerIDLabel = clickerID;
    }

    function setCode() {
        clickerIDLabel = "";
    }

    function changeStatus(status) {
        fade.stop();
        cardColor = status ? "lightgreen" : "red";
        state = status ? "registered" : "";
        textColor = "white";
        codeColor = "white";
        fade.start();
    }

    states: State {
        name: "registered"
        PropertyChanges {
            target: card
            restCardColor: "lightgrey"
            restTextColor: "dimgrey"
            restCodeColor: "dimgrey"
        }
    }

    ParallelAnimation {
        id: fade
        ColorAnimation { target: card; property: "cardColor"; to: card.restCardColor; duration: 1000 }
        ColorAnimation { target: card; property: "textColor"; to: card.restTextColor; duration: 1000 }
        ColorAnimation { target: card; property: "codeColor"; to: card.restCodeColor; duration: 1000 }
    }

    Behavior on y { SpringAnimation { spring: 2; damping: 0.2 } }
    Behavior on x {
        enabled: card.spawned
        SpringAnimation { spring: 2; damping: 0.2 }
    }

    Rectangle {
        id: body
        anchors.fill: parent
        anchors.margins: 5
        radius: 10
        border.color: "black"
        border.width: 3
        clip: true
        color: card.cardColor

        Text {
            id: surname
            objectName: "surname"
            x: 10
            width: parent.width - 17
            text: card.surnameLabel
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Helvetica"
            font.pointSize: 16
            color: card.textColor
        }
        Text {
            id: name
            objectName: "name"
            anchors.top: surname.bottom
            anchors.topMargin: 5
            x: 10
            width: parent.width - 17
            text: card.nameLabel
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: card.textColor
        }
        Text {
            id: idText
            objectName: "id"
            anchors.top: name.bottom
            anchors.topMargin: 5
            x: 10
            width: parent.width - 17
            text: card.idLabel
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: card.textColor
        }
        Text {
            id: code
            objectName: "code"
            anchors.right: parent.right
            anchors.rightMargin: 7
            anchors.bottom: parent.bottom
            text: card.clickerIDLabel.length > 0 ? "ID:" + card.clickerIDLabel : card.codeLabel
            textFormat: Text.PlainText
            font.pointSize: 18
            color: card.codeColor
        }
    }
}
