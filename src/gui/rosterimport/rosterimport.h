#pragma once

#include <QDialog>
#include <QFileInfo>

#include <functional>
#include <memory>

class IRoster;
class TallomirSettings;
class Ui_RosterImport;

// Brings a roster file exported from the course's LMS into the course folder:
// Browse chooses the file and checks that the LMS type's parser finds a
// student in it; Import copies it over the type's roster file.
class RosterImport : public QDialog
{
    Q_OBJECT
public:
    // Chooses an existing file: parent, caption, name filter; empty when
    // cancelled.
    using FileChooser = std::function<QString(QWidget *, const QString &, const QString &)>;
    // Replaces the file chooser of every dialog; returns the previous one.
    static FileChooser setFileChooser(FileChooser chooser);

    RosterImport(TallomirSettings *settings, QWidget *parent = nullptr);
    ~RosterImport() override;

    // Checks the file at path: true when a line of it gives the parser of the
    // course's LMS type a student.
    bool verifySourceFile(const QString &path);

public slots:
    void displayWindow() {}
    void cancelButtonClicked();
    void browseButtonClicked();
    void okButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void information(const QString &title, const QString &text);

    Ui_RosterImport *form;
    TallomirSettings *settings;
    std::unique_ptr<IRoster> roster;
    QFileInfo selectedFile;
    bool passed = false;
};
