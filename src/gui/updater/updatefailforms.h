/*
 * Builds the widgets of both failure dialogs by hand, in the style of a generated form. A shared
 * template creates the layout, and two small classes supply the object names, the texts and
 * whether the bold label wraps. The texts still hold %1 and %2 after setupUi(); the dialog's
 * constructor reads them back and fills them in, so setupUi() has to come first.
 */
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

// The two failure dialogs share one layout: a bold label, a second label, a
// spacer and a button box, on a fixed 400 by 200 window.
template <const char *FormName, const char *BoldName, const char *TextName>
class UpdateFailFormBase
{
public:
    // Null until setupUi() runs. Afterwards the dialog owns the objects, so deleting the form does
    // not delete them.
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *boldLabel = nullptr;
    QLabel *textLabel = nullptr;
    QSpacerItem *verticalSpacer = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog, bool wrapBold)
    {
        // A name set by the caller beforehand is kept.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QString::fromLatin1(FormName));
        dialog->resize(400, 200);
        // Equal minimum and maximum sizes make the window fixed; a later setFixedSize() replaces
        // both.
        dialog->setMinimumSize(400, 200);
        dialog->setMaximumSize(400, 200);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        boldLabel = new QLabel(dialog);
        boldLabel->setObjectName(QString::fromLatin1(BoldName));
        QFont font;
        font.setBold(true);
        font.setWeight(75);
        boldLabel->setFont(font);
        boldLabel->setWordWrap(wrapBold);
        verticalLayout->addWidget(boldLabel);
        textLabel = new QLabel(dialog);
        textLabel->setObjectName(QString::fromLatin1(TextName));
        textLabel->setWordWrap(true);
        verticalLayout->addWidget(textLabel);
        // The expanding spacer takes up spare height, which keeps the button box at the bottom.
        verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout->addItem(verticalSpacer);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        // Starts empty: the dialogs add their own buttons with roles, and the two connections
        // below turn those roles into accept() or reject().
        buttonBox->setStandardButtons(QDialogButtonBox::NoButton);
        verticalLayout->addWidget(buttonBox);
        dialog->setWindowTitle(QCoreApplication::translate(FormName, "Dialog"));
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
};

namespace updatefailforms {
// A string literal cannot be a template argument, but a named array with linkage can. Declaring
// them inline gives one array for the whole program, so the form classes have the same base type
// in every source file.
inline constexpr char kWarning[] = "UpdateFailWarning";
inline constexpr char kWarnBold[] = "label_warnBold";
inline constexpr char kWarn[] = "label_warn";
inline constexpr char kCritical[] = "UpdateFailCritical";
inline constexpr char kFailBold[] = "label_failBold";
inline constexpr char kFail[] = "label_fail";
} // namespace updatefailforms

class Ui_UpdateFailWarning
    : public UpdateFailFormBase<updatefailforms::kWarning, updatefailforms::kWarnBold, updatefailforms::kWarn>
{
public:
    void setupUi(QDialog *dialog)
    {
        // The base class must be named: this setupUi() hides the two-argument one, and an
        // unqualified call would not compile.
        UpdateFailFormBase::setupUi(dialog, false);
        boldLabel->setText(
            QCoreApplication::translate("UpdateFailWarning", "An error occurred during the update process."));
        textLabel->setText(QCoreApplication::translate(
            "UpdateFailWarning",
            "You can choose to try again to update, cancel updating, or quit and download %1 manually."));
    }
};

class Ui_UpdateFailCritical
    : public UpdateFailFormBase<updatefailforms::kCritical, updatefailforms::kFailBold, updatefailforms::kFail>
{
public:
    void setupUi(QDialog *dialog)
    {
        UpdateFailFormBase::setupUi(dialog, true);
        boldLabel->setText(QCoreApplication::translate("UpdateFailCritical",
                                                       "An error occurred while restoring %1 to a previous version."));
        // Here %1 stands for the edition and %2 for the link. A translation may swap their order
        // but has to keep both markers.
        textLabel->setText(QCoreApplication::translate(
            "UpdateFailCritical", "You can choose to try restore again or quit and manually download %1 from %2."));
    }
};
