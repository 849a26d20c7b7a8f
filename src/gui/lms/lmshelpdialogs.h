/*
 * Declares three help dialogs of the same shape, each holding one form that its constructor builds
 * and its destructor deletes.
 */
#pragma once

#include <QDialog>

// Forward declarations are enough for the pointers below, but deleting a form needs its full
// class, so the destructors belong in the .cpp.
class Ui_LmsLoginBB_WhatIsThis;
class Ui_LmsLoginCanvas_WhatIsThis;
class Ui_LmsLoginMoodle_WhatIsThis;

// Where each LMS shows the single sign-on security key. The Canvas-named one
// carries the Sakai help.
class LmsLoginBB_WhatIsThis : public QDialog
{
    Q_OBJECT
public:
    explicit LmsLoginBB_WhatIsThis(QWidget *parent = nullptr);
    ~LmsLoginBB_WhatIsThis() override;
    Ui_LmsLoginBB_WhatIsThis *form() const { return ui; }

private:
    // Owned by the dialog; a pointer taken from form() must not be used after it.
    Ui_LmsLoginBB_WhatIsThis *ui;
};

class LmsLoginCanvas_WhatIsThis : public QDialog
{
    Q_OBJECT
public:
    explicit LmsLoginCanvas_WhatIsThis(QWidget *parent = nullptr);
    ~LmsLoginCanvas_WhatIsThis() override;
    Ui_LmsLoginCanvas_WhatIsThis *form() const { return ui; }

private:
    Ui_LmsLoginCanvas_WhatIsThis *ui;
};

class LmsLoginMoodle_WhatIsThis : public QDialog
{
    Q_OBJECT
public:
    explicit LmsLoginMoodle_WhatIsThis(QWidget *parent = nullptr);
    ~LmsLoginMoodle_WhatIsThis() override;
    Ui_LmsLoginMoodle_WhatIsThis *form() const { return ui; }

private:
    Ui_LmsLoginMoodle_WhatIsThis *ui;
};
