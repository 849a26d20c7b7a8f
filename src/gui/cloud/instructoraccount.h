#pragma once

#include "driver/votesourcetypes.h"

#include <QJsonObject>
#include <QMap>
#include <QRegExp>
#include <QString>
#include <QUuid>

#include <memory>

class QAbstractItemModel;
class QCompleter;
class TallomirVornManager;

// Base of the forms in which an instructor names an institution or chooses
// a cloud password: the institution completer fed by the cloud service's
// search, the name-to-id table of the last search reply, the lookup the
// forms use when they save, and the password rule. Not a QObject: each form
// derives from a widget first and from this second. GUI thread only.
class InstructorAccount
{
public:
    explicit InstructorAccount(TallomirVornManager *vornManager);
    virtual ~InstructorAccount();
    InstructorAccount(const InstructorAccount &) = delete;
    InstructorAccount &operator=(const InstructorAccount &) = delete;

    // Searches (blocking) and refills the table from the reply, emptied
    // first whatever the outcome; failures are in err. Always 0.
    virtual int getInstitutionsFromVorn(const QString &text, ErrResp &err);
    // One trimmed entry per line of the file, owned by the completer; an
    // empty model when the file does not open.
    virtual QAbstractItemModel *modelFromFile(const QString &fileName);
    // Searches, then a model of the table's names in table order, owned by
    // the completer.
    virtual QAbstractItemModel *modelFromVorn(const QString &text, bool &isEmpty, ErrResp &err);
    // The id of the first name in table order equal to name without regard
    // to case, and name rewritten as the service spells it; the null id and
    // name untouched when none matches. No trimming.
    virtual QUuid helperLookupInstitutionId(QString &name);
    // Fills institutions from reply's "institutions" array (a repeated name
    // keeps the later id); the number of elements handled.
    virtual int parseInstitutions(QMap<QString, QUuid> &institutions, QJsonObject reply);
    // 0 inline, 1 popup, anything else unfiltered popup.
    virtual void changeCompletionMode(int mode);
    // 0 case-insensitive, anything else case-sensitive.
    virtual void changeCaseSensitivity(int caseSensitive);
    // At least 8 characters with an ASCII capital, an ASCII small letter and
    // a character that is no ASCII letter.
    virtual bool isValidPassword(const QString &password);

    QCompleter *completer() const { return m_completer.get(); }
    const QMap<QString, QUuid> &institutions() const { return m_institutions; }

protected:
    TallomirVornManager *m_vornManager; // not owned
    std::unique_ptr<QCompleter> m_completer;
    QString m_searchText;
    QMap<QString, QUuid> m_institutions;
    QRegExp m_upperCaseRx;
    QRegExp m_lowerCaseRx;
    QRegExp m_nonLetterRx;
};
