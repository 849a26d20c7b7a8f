#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace tallomir::test {

// Answers modal message boxes while alive: every QMessageBox that becomes the
// active modal widget is recorded (title, texts and their formats ...) and closed
// with the chosen button (or Escape when the box has no such button).
class MessageBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok, QObject *parent = nullptr);
    void setAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
    // Boxes with buttons of their own (not standard ones) are answered by
    // role, one role per box in order; once the list is used up the standard
    // answer applies again.
    void setRoleAnswers(const QList<QMessageBox::ButtonRole> &roles) { m_roles = roles; }
    // Boxes answered by the text of the button to press, one text per box in
    // order, before any role answer; a box without that button gets Escape.
    void setTextAnswers(const QStringList &texts) { m_texts = texts; }

    struct Seen
    {
        QString windowTitle;
        QString text;
        QString informativeText;
        QMessageBox::Icon icon;
        bool hadParent;
        QStringList buttons; // the texts of the box's buttons
        bool onTop;          // carries the stay-on-top hint
        QString owner;       // title of its transient parent when that is shown, else empty
        // How the text and the informative text are shown (markup or not).
        Qt::TextFormat textFormat;
        Qt::TextFormat informativeFormat;
    };
    const QList<Seen> &seen() const { return m_seen; }
    int count() const { return m_seen.size(); }

private:
    void poll();

    QTimer m_timer;
    QMessageBox::StandardButton m_answer;
    QList<QMessageBox::ButtonRole> m_roles;
    QStringList m_texts;
    QList<Seen> m_seen;
};

} // namespace tallomir::test
