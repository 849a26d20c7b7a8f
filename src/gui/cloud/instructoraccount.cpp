#include "gui/cloud/instructoraccount.h"

#include "core/tmq7logging.h"
#include "gui/cloud/tallomirvornmanager.h"

#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringListModel>
#include <QTextStream>

InstructorAccount::InstructorAccount(TallomirVornManager *vornManager)
    : m_vornManager(vornManager),
      m_completer(std::make_unique<QCompleter>()),
      m_upperCaseRx(QStringLiteral("[A-Z]{1,}")),
      m_lowerCaseRx(QStringLiteral("[a-z]{1,}")),
      m_nonLetterRx(QStringLiteral("[^a-zA-Z]"))
{}

InstructorAccount::~InstructorAccount() = default;

int InstructorAccount::getInstitutionsFromVorn(const QString &text, ErrResp &err)
{
    QJsonObject reply;
    if (m_vornManager)
        m_vornManager->searchInstitutions(reply, text, err);
    TMQ7_DEBUG() << "InstructorAccount::getInstitutionsFromVorn reply"
                 << QJsonDocument(reply).toJson(QJsonDocument::Indented);
    m_institutions.clear();
    parseInstitutions(m_institutions, reply);
    return 0;
}

QAbstractItemModel *InstructorAccount::modelFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return new QStringListModel(m_completer.get());
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QStringList words;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    while (!stream.atEnd())
        words << stream.readLine().trimmed();
    QApplication::restoreOverrideCursor();
    return new QStringListModel(words, m_completer.get());
}

QAbstractItemModel *InstructorAccount::modelFromVorn(const QString &text, bool &isEmpty, ErrResp &err)
{
    auto *model = new QStringListModel(m_completer.get());
    getInstitutionsFromVorn(text, err);
    const QStringList names = m_institutions.keys();
    model->setStringList(names);
    isEmpty = names.isEmpty();
    return model;
}

QUuid InstructorAccount::helperLookupInstitutionId(QString &name)
{
    for (auto it = m_institutions.constBegin(); it != m_institutions.constEnd(); ++it) {
        TMQ7_DEBUG() << "InstructorAccount::helperLookupInstitutionId" << it.key() << it.value();
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            name = it.key();
            return it.value();
        }
    }
    return QUuid();
}

int InstructorAccount::parseInstitutions(QMap<QString, QUuid> &institutions, QJsonObject reply)
{
    institutions.clear();
    const QJsonValue list = reply.value(QStringLiteral("institutions"));
    if (!list.isArray())
        return 0;
    int count = 0;
    for (const QJsonValue &element : list.toArray()) {
        const QJsonObject entry = element.toObject();
        const QString id = entry.value(QStringLiteral("id")).toString();
        const QString name = entry.value(QStringLiteral("name")).toString();
        institutions.insert(name, QUuid(id));
        ++count;
    }
    return count;
}

void InstructorAccount::changeCompletionMode(int mode)
{
    switch (mode) {
    case 0:
        m_completer->setCompletionMode(QCompleter::InlineCompletion);
        break;
    case 1:
        m_completer->setCompletionMode(QCompleter::PopupCompletion);
        break;
    default:
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        break;
    }
}

void InstructorAccount::changeCaseSensitivity(int caseSensitive)
{
    m_completer->setCaseSensitivity(caseSensitive == 0 ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool InstructorAccount::isValidPassword(const QString &password)
{
    return password.size() > 7 && m_upperCaseRx.indexIn(password) >= 0 && m_lowerCaseRx.indexIn(password) >= 0 &&
           m_nonLetterRx.indexIn(password) >= 0;
}
