/*
 * Shows an image file in a label above a Close button and sizes the dialog from the screen of its
 * parent. The screen size comes through one replaceable function shared by all dialogs, so a
 * replacement stays in force until it is set again.
 */
#include "gui/gradebook/questionimage.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {

// A window has no handle until its native window is created; then, as with a null widget, the
// primary screen counts. With no screen at all the result is the invalid size -1 x -1, which
// sizeForScreen turns into 0 x 0.
QSize screenOf(const QWidget *widget)
{
    QScreen *screen = nullptr;
    if (widget && widget->window()->windowHandle())
        screen = widget->window()->windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

// Returns a reference to the static, so that the setter can assign through it.
QuestionImage::ScreenSize &screenFunction()
{
    static QuestionImage::ScreenSize function = screenOf;
    return function;
}

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

// An empty function brings back the default lookup, so the stored one can always be called.
void QuestionImage::setScreenSizeFunction(ScreenSize function)
{
    screenFunction() = function ? std::move(function) : ScreenSize(screenOf);
}

// For 1366 x 768 the quarters are 341.5, rounded to 342, and 192, which gives 1026 x 576; rounding
// once at the end would give 1025 wide.
QSize QuestionImage::sizeForScreen(const QSize &screen)
{
    return QSize(roundHalfUp(3.0 * roundHalfUp(screen.width() * 0.25)),
                 roundHalfUp(3.0 * roundHalfUp(screen.height() * 0.25)));
}

QuestionImage::QuestionImage(const QString &imagePath, QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QuestionImage"));
    resize(420, 423);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    imageLabel = new QLabel(this);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    // With the size hint ignored and no minimum, a large picture can't force the dialog to grow;
    // the label takes the space left and stretches the picture to it, without keeping its
    // proportions.
    imageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageLabel->setMinimumSize(0, 0);
    imageLabel->setMaximumSize(16777215, 16777215);
    imageLabel->setScaledContents(true);
    imageLabel->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(imageLabel);
    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setMaximumSize(16777215, 32);
    buttonBox->setStandardButtons(QDialogButtonBox::Close);
    verticalLayout->addWidget(buttonBox);
    setWindowTitle(QCoreApplication::translate("QuestionImage", "View Chart"));
    imageLabel->setText(QString());
    QMetaObject::connectSlotsByName(this);

    // A file that can't be read gives a null pixmap, and the dialog opens with an empty picture
    // area.
    imageLabel->setPixmap(QPixmap(imagePath));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QWidget::close);
    // The Close button has the reject role, so this is the connection it uses.
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    // Replaces the 420 x 423 set above. The parent is asked because this dialog has no native
    // window yet.
    resize(sizeForScreen(screenFunction()(parent)));
}

QuestionImage::~QuestionImage() = default;
