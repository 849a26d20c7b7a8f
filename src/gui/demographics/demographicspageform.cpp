/*
 * Builds the page's widgets and layouts, and fills in their texts separately so that these can be
 * replaced when the language changes. setupUi() creates everything once and ends by calling
 * retranslateUi(), which can be called again later but needs the widgets to exist. The widgets are
 * children of the page, so the form holds plain pointers and frees nothing. Behaviour such as
 * signal connections, icons and selection modes is added by DemographicsPage.
 */
#include "gui/demographics/demographicspageform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a button owned by the page and appends it to the row, so the order of the calls is the
// order on screen. It has no caption until retranslateUi() runs.
QPushButton *button(QWidget *page, QHBoxLayout *row, const char *name)
{
    auto *b = new QPushButton(page);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

} // namespace

// Must run before any member is used, as they are all null until then. Calling it again would
// create a second set of widgets.
void Ui_DemographicsPage::setupUi(QWidget *page)
{
    // A name the caller has already given the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("DemographicsPage"));
    page->resize(900, 513);
    // Passing the page makes this its top-level layout. The other layouts start without a parent
    // and get one when they are added to an enclosing layout.
    verticalLayout_4 = new QVBoxLayout(page);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));

    QFont bold;
    bold.setBold(true);
    bold.setWeight(75);

    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(page);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(bold);
    verticalLayout->addWidget(label);
    availableList = new QListWidget(page);
    availableList->setObjectName(QStringLiteral("availableList"));
    verticalLayout->addWidget(availableList);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The three buttons act on the available list and so sit in the same column beneath it.
    newButton = button(page, horizontalLayout, "newButton");
    editButton = button(page, horizontalLayout, "editButton");
    deleteButton = button(page, horizontalLayout, "deleteButton");
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_3->addLayout(verticalLayout);

    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    // This spacer and the one below the arrows both take up spare height, which keeps the two
    // buttons together between the lists. The layout owns the spacers.
    verticalLayout_3->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    rightToolButton = new QToolButton(page);
    rightToolButton->setObjectName(QStringLiteral("rightToolButton"));
    verticalLayout_3->addWidget(rightToolButton);
    leftToolButton = new QToolButton(page);
    leftToolButton->setObjectName(QStringLiteral("leftToolButton"));
    verticalLayout_3->addWidget(leftToolButton);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    horizontalLayout_3->addLayout(verticalLayout_3);

    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    label_2 = new QLabel(page);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setFont(bold);
    verticalLayout_2->addWidget(label_2);
    selectedList = new QListWidget(page);
    selectedList->setObjectName(QStringLiteral("selectedList"));
    verticalLayout_2->addWidget(selectedList);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    moveUpButton = button(page, horizontalLayout_2, "moveUpButton");
    moveDownButton = button(page, horizontalLayout_2, "moveDownButton");
    // Takes the spare width, so the two buttons stay at the left under the selected list.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_2);
    horizontalLayout_3->addLayout(verticalLayout_2);
    verticalLayout_4->addLayout(horizontalLayout_3);

    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    autoAdvance = new QCheckBox(page);
    autoAdvance->setObjectName(QStringLiteral("autoAdvance"));
    horizontalLayout_4->addWidget(autoAdvance);
    timerComboBox = new QComboBox(page);
    timerComboBox->setObjectName(QStringLiteral("timerComboBox"));
    // Sets only a minimum width; a height of 0 leaves the height to the layout.
    timerComboBox->setMinimumSize(QSize(60, 0));
    horizontalLayout_4->addWidget(timerComboBox);
    label_3 = new QLabel(page);
    label_3->setObjectName(QStringLiteral("label_3"));
    horizontalLayout_4->addWidget(label_3);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_4->addLayout(horizontalLayout_4);
    verticalLayout_4->addItem(new QSpacerItem(20, 50, QSizePolicy::Minimum, QSizePolicy::Preferred));

    // The timer list is empty until this call, so choosing an entry has to come after it.
    retranslateUi(page);
    // Entries count from 0, so 00:10, 00:20 and 00:30 make index 2 the same "00:30" that
    // retranslateUi() has just selected.
    timerComboBox->setCurrentIndex(2);
    // Connects slots named on_<object>_<signal>. The page declares none in that form and makes its
    // connections in its own constructor.
    QMetaObject::connectSlotsByName(page);
}

// The texts are looked up in the context "DemographicsPage", the same one that tr() uses in the
// page class.
void Ui_DemographicsPage::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("DemographicsPage", "Form"));
    label->setText(QCoreApplication::translate("DemographicsPage", "Available Questions:"));
    newButton->setText(QCoreApplication::translate("DemographicsPage", "New"));
    editButton->setText(QCoreApplication::translate("DemographicsPage", "Edit"));
    deleteButton->setText(QCoreApplication::translate("DemographicsPage", "Delete"));
    // The page gives both arrow buttons icons, and a tool button by default shows its icon in
    // place of the text.
    rightToolButton->setText(QCoreApplication::translate("DemographicsPage", "..."));
    leftToolButton->setText(QCoreApplication::translate("DemographicsPage", "..."));
    label_2->setText(QCoreApplication::translate("DemographicsPage", "Selected Questions:"));
    moveUpButton->setText(QCoreApplication::translate("DemographicsPage", "Move Up"));
    moveDownButton->setText(QCoreApplication::translate("DemographicsPage", "Move Down"));
    autoAdvance->setText(QCoreApplication::translate("DemographicsPage", "Auto advance questions every:"));
    // Without this, each language change would add all the entries again.
    timerComboBox->clear();
    // Every ten seconds from 00:10 to 04:00.
    for (int seconds = 240; seconds >= 10; seconds -= 10) {
        // Inserting at the front while counting down leaves the shortest time first. Minutes and
        // seconds are padded to two digits, so 90 becomes "01:30". The stored time is matched
        // against these texts, so a changed format would no longer find times saved earlier.
        timerComboBox->insertItem(0, QStringLiteral("%1:%2")
                                         .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                                         .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }
    // Clearing the list lost the earlier choice, so a caller that needs another time has to select
    // it after this method.
    timerComboBox->setCurrentText(QStringLiteral("00:30"));
    label_3->setText(QCoreApplication::translate("DemographicsPage", "(min:sec)"));
}
