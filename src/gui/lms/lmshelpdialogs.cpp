/*
 * Builds three help dialogs that differ only in their form class; buildHelp() does the shared
 * work, and each dialog keeps and deletes the form it returns.
 */
#include "gui/lms/lmshelpdialogs.h"

#include "gui/lms/lmsloginforms.h"
#include "gui/widgets/fixedsize.h"

#include <QPushButton>

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void initHelpPictures()
{
    Q_INIT_RESOURCE(lmshelp);
}

namespace {

// Form must offer setupUi() and a cmdClose button. The caller owns the returned object.
template <typename Form>
Form *buildHelp(QDialog *dialog)
{
    // Comes before setupUi(), so that the pictures are registered when the form is built.
    // Registering them again for the next dialog changes nothing.
    initHelpPictures();
    auto *form = new Form;
    form->setupUi(dialog);
    tallomir::fixSizeForTexts(dialog, QSize(543, 396));
    QObject::connect(form->cmdClose, &QPushButton::clicked, dialog, &QDialog::accept);
    return form;
}

} // namespace

LmsLoginBB_WhatIsThis::LmsLoginBB_WhatIsThis(QWidget *parent)
    : QDialog(parent), ui(buildHelp<Ui_LmsLoginBB_WhatIsThis>(this))
{}

LmsLoginBB_WhatIsThis::~LmsLoginBB_WhatIsThis()
{
    delete ui;
}

LmsLoginCanvas_WhatIsThis::LmsLoginCanvas_WhatIsThis(QWidget *parent)
    : QDialog(parent), ui(buildHelp<Ui_LmsLoginCanvas_WhatIsThis>(this))
{}

LmsLoginCanvas_WhatIsThis::~LmsLoginCanvas_WhatIsThis()
{
    delete ui;
}

LmsLoginMoodle_WhatIsThis::LmsLoginMoodle_WhatIsThis(QWidget *parent)
    : QDialog(parent), ui(buildHelp<Ui_LmsLoginMoodle_WhatIsThis>(this))
{}

LmsLoginMoodle_WhatIsThis::~LmsLoginMoodle_WhatIsThis()
{
    delete ui;
}
