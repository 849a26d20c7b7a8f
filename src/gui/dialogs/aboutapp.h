#pragma once

#include <QWidget>
#include <memory>

class QSvgWidget;
class TallomirVariables;

namespace Ui {
class AboutApp;
}

// The fixed-size about window: logo, edition, platform, version and build,
// the maker's web-site link and the copyright line. Closing only hides it.
class AboutApp : public QWidget
{
    Q_OBJECT
public:
    AboutApp(TallomirVariables *variables, QWidget *parent);
    ~AboutApp() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateTexts();
    void fitToTexts();

    std::unique_ptr<Ui::AboutApp> m_ui;
    TallomirVariables *m_variables;
    QSvgWidget *m_logo;
};
