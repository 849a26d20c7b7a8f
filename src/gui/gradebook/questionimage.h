#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QVBoxLayout;

// A question's stored picture stretched over a modal dialog of three
// quarters of the screen that shows its parent.
class QuestionImage : public QDialog
{
    Q_OBJECT
public:
    QuestionImage(const QString &imagePath, QWidget *parent = nullptr);
    ~QuestionImage() override;

    // The pixel size of the screen showing the widget (the primary screen
    // without one); tests replace it.
    using ScreenSize = std::function<QSize(const QWidget *)>;
    static void setScreenSizeFunction(ScreenSize function);
    // Three quarters of a screen, through a whole-pixel quarter.
    static QSize sizeForScreen(const QSize &screen);

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *imageLabel = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
