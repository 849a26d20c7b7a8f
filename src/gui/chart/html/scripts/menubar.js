// A menu bar on top of jQuery UI's menu: the top-level entries of a list sit
// in a row; a nested list becomes a drop-down menu opened by a click on its
// entry. Entries with the class "ui-state-disabled" (or inside one) take no
// clicks: the bar stops such a click before any handler of the entry runs.
(function ($) {
    function closeAll(bar) {
        bar.children("li").children("ul").hide();
    }

    $.fn.menubar = function () {
        return this.each(function () {
            var barElement = this;
            var bar = $(barElement);
            bar.addClass("ui-menubar ui-widget ui-widget-header ui-helper-clearfix").attr("role", "menubar");

            barElement.addEventListener("click", function (event) {
                var blocked = $(event.target).closest("li.ui-state-disabled");
                if (blocked.length && $.contains(barElement, blocked[0])) {
                    event.stopPropagation();
                    event.preventDefault();
                }
            }, true);

            bar.children("li").each(function () {
                var top = $(this);
                var anchor = top.children("a");
                var drop = top.children("ul");
                top.addClass("ui-menubar-item");
                anchor.addClass("ui-menubar-link");
                anchor.on("click", function (event) {
                    event.preventDefault();
                    if (!drop.length) {
                        return;
                    }
                    var open = drop.is(":visible");
                    closeAll(bar);
                    if (!open) {
                        drop.show().position({my: "left top", at: "left bottom", of: top});
                    }
                });
                if (drop.length) {
                    drop.menu().hide();
                    drop.on("click", "li", function (event) {
                        event.preventDefault();
                        drop.hide();
                    });
                }
            });

            $(document).on("click", function (event) {
                if (!$.contains(barElement, event.target)) {
                    closeAll(bar);
                }
            });
        });
    };
})(jQuery);
