// Menu helpers shared by the chart pages. Each takes a selector text or a
// jQuery object; callers holding answer texts pass an object found by id
// (menuEntry), never a selector built from the text.

function checkMenuItem(item) {
    var entry = $(item);
    entry.addClass("checkmark");
    entry.find("a").addClass("inlining");
}

function uncheckMenuItem(item) {
    var entry = $(item);
    entry.removeClass("checkmark");
    entry.find("li").removeClass("checkmark");
    entry.find("a").removeClass("inlining");
}

function disableMenuItem(item) {
    $(item).addClass("ui-state-disabled");
}

function undisableMenuItem(item) {
    $(item).removeClass("ui-state-disabled");
}

function changeMenuKind(kind) {
    var other = kind === "Horizontal" ? "Vertical" : "Horizontal";
    uncheckMenuItem(menuEntry("Type", other));
    checkMenuItem(menuEntry("Type", kind));
}

function disableDemographics() {
    disableMenuItem("#Demographics");
}

function enableDemographics() {
    undisableMenuItem("#Demographics");
}

// The entry with the given id inside the top-level menu entry menuId, found by
// comparing ids, so any text is safe as an id.
function menuEntry(menuId, id) {
    var text = String(id);
    return $(document.getElementById(menuId)).find("li").filter(function () {
        return this.id === text;
    });
}
