#include "gui/registration/instructorregistration.h"

#include "core/operatingsysinfo/ioperatingsysinfo.h"
#include "core/quitsignalsblocked.h"
#include "core/tallomirvariables.h"
#include "core/textfiles.h"
#include "core/tmq7logging.h"
#include "gui/cloud/tallomirvornmanager.h"
#include "gui/cloud/vornaccounttexts.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/registration/instructorregistrationconfirm.h"
#include "gui/registration/registrationforms.h"
#include "gui/registration/registrationtexts.h"
#include "gui/registration/sendinstructorregistrationinfothread.h"
#include "gui/widgets/emailfield.h"
#include "services/cloud/logredaction.h"
#include "settings/clsglobalsettingsxml.h"
#include "settings/tallomirsettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QRegExpValidator>

namespace {

const QString kApi = QStringLiteral("api");
const QString kLocal = QStringLiteral("local");
const QString kAuthentication = QStringLiteral("authentication");
const QString kId = QStringLiteral("id");
const QString kApplicationId = QStringLiteral("applicationId");
const QString kEmail = QStringLiteral("email");
const QString kFirstName = QStringLiteral("firstName");
const QString kLastName = QStringLiteral("lastName");
const QString kInstitutionId = QStringLiteral("institutionId");
const QString kInstitutionName = QStringLiteral("institutionName");
const QString kInstructorRemote = QStringLiteral("instructorRemote");
const QString kProduct = QStringLiteral("product");
const QString kType = QStringLiteral("type");
const QString kVersion = QStringLiteral("version");
const QString kPlatform = QStringLiteral("platform");
const QString kPlatformVersion = QStringLiteral("platformVersion");
const QString kLms = QStringLiteral("lms");
const QString kCourse = QStringLiteral("course");
const QString kSendSuccess = QStringLiteral("sendSuccess");
const QString kServerTime = QStringLiteral("serverTime");
const QString kLocalTime = QStringLiteral("localTime");
const QString kAnonymous = QStringLiteral("anonymous");
const QString kProductValue = QStringLiteral("TALLOMIR");
const QString kTypeValue = QStringLiteral("INSTRUCTOR");

const QString kEditFieldNormal = QStringLiteral("QLineEdit { padding-left: 3px; }");
const QString kEditFieldError = QStringLiteral("QLineEdit { padding-left: 3px; border: 2px solid red; }");

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QStringList texts(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

// The date part before the first "T", as an ISO date; invalid when empty.
QDate datePart(const QString &text)
{
    return QDate::fromString(text.section(QLatin1Char('T'), 0, 0), Qt::ISODate);
}

// Written only while the choice is anonymous, so other records keep their
// layout.
QJsonObject localObject(const InstructorRegistration::Record &r)
{
    QJsonObject local{{kSendSuccess, r.sendSuccess}, {kServerTime, r.serverTime}, {kLocalTime, r.localTime}};
    if (r.anonymous)
        local.insert(kAnonymous, true);
    return local;
}

} // namespace

InstructorRegistration::InstructorRegistration(TallomirVornManager *vornManager, Controller *controller,
                                               TallomirSettings *settings, TallomirVariables *variables,
                                               MainWindow *mainWindow)
    : QDialog(mainWindow),
      InstructorAccount(vornManager),
      ui(new Ui_InstructorRegistration),
      m_controller(controller),
      m_settings(settings),
      m_variables(variables),
      m_mainWindow(mainWindow),
      m_errResp{false, 0, QString(), 0, QString()},
      m_today([] { return QDate::currentDate(); })
{
    vornaccount::initResources();
    // The running system's texts, read once here: the senders only copy them.
    m_osInfo = createOperatingSysInfo(this);
    // simplified(): the version comes from command output with its line end,
    // and it goes into a request header.
    m_platform = m_osInfo->platform().simplified();
    m_platformVersion = m_osInfo->platformVersion().simplified();
    m_registrationKey = clsGlobalSettingsXml::getRegistrationApplicationId(false);
    m_launchKey = clsGlobalSettingsXml::getRegistrationApplicationId(true);

    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint |
                     Qt::WindowCloseButtonHint));
    ui->setupUi(this);
    setModal(true);
    setFixedSize(size());
    setTexts();
    ui->institutionHyperlinkLabel->setTextFormat(Qt::RichText);
    ui->institutionHyperlinkLabel->setOpenExternalLinks(true);
    ui->hyperlinkLabel->setTextFormat(Qt::RichText);
    ui->hyperlinkLabel->setOpenExternalLinks(true);
    ui->warningLabel->setTextFormat(Qt::RichText);

    const QRegExp namePattern(registration::kNamePattern);
    ui->firstNameLineEdit->setValidator(new QRegExpValidator(namePattern, this));
    ui->lastNameLineEdit->setValidator(new QRegExpValidator(namePattern, this));
    ui->emailLineEdit->setValidator(emailfield::makeValidator(this));

    connect(ui->firstNameLineEdit, &QLineEdit::textChanged, this, &InstructorRegistration::firstNameTextChanged);
    connect(ui->lastNameLineEdit, &QLineEdit::textChanged, this, &InstructorRegistration::lastNameTextChanged);
    connect(ui->emailLineEdit, &QLineEdit::textChanged, this, &InstructorRegistration::emailTextChanged);
    connect(ui->institutionLineEdit, &QLineEdit::textEdited, this, &InstructorRegistration::institutionTextChanged);

    if (m_settings)
        m_settings->setRegistrationHook(this);
    ui->registerButton->setEnabled(false);
    ui->warningLabel->hide();
    connect(ui->remindButton, &QPushButton::clicked, this, &InstructorRegistration::remindButtonClicked);
    connect(ui->registerButton, &QPushButton::clicked, this, &InstructorRegistration::registerButtonClicked);

    checkRecordFile();
    if (m_mainWindow)
        m_mainWindow->setInstructorRegistration(this);
}

// The form's texts and those put over them; made at start-up, before the
// language is chosen.
void InstructorRegistration::setTexts()
{
    setWindowTitle(m_variables ? m_variables->getEditionTitle() : QString());
    ui->registerImageLabel->setPixmap(registration::logo());
    ui->institutionHyperlinkLabel->setText(vornaccount::linkMarkup(
        vornaccount::institutionRequestAddress(), registration::translated(registration::kInstitutionLinkText)));
    ui->hyperlinkLabel->setText(vornaccount::linkMarkup(clsGlobalSettingsXml::getLearnMoreHyperlink(),
                                                        registration::translated(registration::kLearnMoreText)));
}

void InstructorRegistration::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setTexts();
    }
    QDialog::changeEvent(event);
}

InstructorRegistration::~InstructorRegistration()
{
    if (m_settings && m_settings->getRegistrationHook() == this)
        m_settings->setRegistrationHook(nullptr);
    // Not the main window's pointer: this dies as its child, after its own
    // destructor has run.
    // No sender outlives the record: each ends its request in flight as a
    // failure, writes the file as usual and is joined here.
    for (const QPointer<SendInstructorRegistrationInfoThread> &sender : qAsConst(m_senders)) {
        if (sender) {
            sender->requestInterruption();
            sender->quit();
        }
    }
    for (const QPointer<SendInstructorRegistrationInfoThread> &sender : qAsConst(m_senders)) {
        if (sender)
            sender->wait();
    }
    delete ui;
}

QString InstructorRegistration::recordFilePath()
{
    return QStringLiteral("./Resources/instructor_registration.json");
}

void InstructorRegistration::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
}

QDate InstructorRegistration::today() const
{
    return m_today ? m_today() : QDate::currentDate();
}

QString InstructorRegistration::withoutBraces(const QString &uuidText)
{
    return uuidText.contains(QLatin1Char('{')) ? uuidText.mid(1, 36) : uuidText;
}

QJsonObject InstructorRegistration::apiObject(const Record &r, const QString &authentication)
{
    return QJsonObject{{kAuthentication, authentication},
                       {kId, r.id},
                       {kApplicationId, withoutBraces(r.applicationId)},
                       {kEmail, r.email},
                       {kFirstName, r.firstName},
                       {kLastName, r.lastName},
                       {kInstitutionId, withoutBraces(r.institutionId)},
                       {kInstitutionName, r.institutionName},
                       {kInstructorRemote, QJsonArray::fromStringList(r.instructorRemote)},
                       {kProduct, r.product},
                       {kType, r.type},
                       {kVersion, r.version},
                       {kPlatform, r.platform},
                       {kPlatformVersion, r.platformVersion},
                       {kLms, QJsonArray::fromStringList(r.lms)},
                       {kCourse, QJsonArray::fromStringList(r.course)}};
}

QJsonObject InstructorRegistration::anonymousObject(const Record &r, const QString &authentication)
{
    QJsonObject api = apiObject(r, authentication);
    for (const QString &key :
         {kId, kEmail, kFirstName, kLastName, kInstitutionId, kInstitutionName, kInstructorRemote, kLms, kCourse})
        api.remove(key);
    return api;
}

bool InstructorRegistration::isAnonymousChoice(const Record &r)
{
    const bool registered = !r.email.isEmpty() && !r.institutionName.isEmpty() && !r.institutionId.isEmpty();
    return r.anonymous && !registered;
}

void InstructorRegistration::buildInstructorRegistrationInfo(QJsonObject &root, bool setSendSuccess, bool setServerTime,
                                                             bool sendSuccess, const QString &serverTime)
{
    QMutexLocker lock(&m_recordMutex);
    m_record.applicationId = withoutBraces(m_record.applicationId);
    m_record.institutionId = withoutBraces(m_record.institutionId);
    root.insert(kApi, apiObject(m_record, m_registrationKey));
    if (setSendSuccess)
        m_record.sendSuccess = sendSuccess;
    if (setServerTime) {
        m_record.serverTime = serverTime;
        m_record.localTime = today().toString(Qt::ISODate);
    }
    root.insert(kLocal, localObject(m_record));
}

void InstructorRegistration::buildInstructorRegistrationApiInfo(QJsonObject &api)
{
    QMutexLocker lock(&m_recordMutex);
    api = apiObject(m_record, m_registrationKey);
}

void InstructorRegistration::loadInstructorRegistrationInfo(const QJsonObject &root)
{
    if (!root.contains(kApi))
        return;
    const QJsonObject api = root.value(kApi).toObject();
    QMutexLocker lock(&m_recordMutex);
    auto text = [&api](const QString &key, QString &field) {
        if (api.contains(key))
            field = api.value(key).toString();
    };
    auto list = [&api](const QString &key, QStringList &field) {
        if (api.contains(key))
            field = sorted(texts(api.value(key)));
    };
    text(kApplicationId, m_record.applicationId);
    text(kEmail, m_record.email);
    text(kFirstName, m_record.firstName);
    text(kLastName, m_record.lastName);
    text(kInstitutionId, m_record.institutionId);
    text(kInstitutionName, m_record.institutionName);
    list(kInstructorRemote, m_record.instructorRemote);
    text(kProduct, m_record.product);
    text(kType, m_record.type);
    text(kVersion, m_record.version);
    text(kPlatform, m_record.platform);
    text(kPlatformVersion, m_record.platformVersion);
    list(kLms, m_record.lms);
    list(kCourse, m_record.course);
}

bool InstructorRegistration::writeRecordLocked(const QJsonObject &root)
{
    QJsonObject file = root;
    QJsonObject api = file.value(kApi).toObject();
    // The identifier never goes into the file.
    api.insert(kAuthentication, QString());
    file.insert(kApi, api);
    QString error;
    if (!tallomir::writeFileAtomically(recordFilePath(), QJsonDocument(file).toJson(QJsonDocument::Indented), &error)) {
        // The error log for the instructor, the category for the debug log
        // (the error log itself may be what could not grow).
        const QString text =
            QStringLiteral("InstructorRegistration: the registration record could not be written: %1").arg(error);
        writeErrorLog(QtWarningMsg, text);
        qCWarning(tmq7Category).noquote() << text;
        return false;
    }
    return true;
}

bool InstructorRegistration::saveInstructorRegistrationInfo(bool updateMainWindow, bool setSendSuccess,
                                                            bool setServerTime, bool sendSuccess,
                                                            const QString &serverTime)
{
    // The file is written under the same lock that built it, so two writers
    // never interleave and the file always matches one state of the record.
    QMutexLocker fileLock(&m_recordMutex);
    m_record.applicationId = withoutBraces(m_record.applicationId);
    m_record.institutionId = withoutBraces(m_record.institutionId);
    if (setSendSuccess)
        m_record.sendSuccess = sendSuccess;
    if (setServerTime) {
        m_record.serverTime = serverTime;
        m_record.localTime = today().toString(Qt::ISODate);
    }
    const QJsonObject root{{kApi, apiObject(m_record, QString())}, {kLocal, localObject(m_record)}};
    const bool written = writeRecordLocked(root);
    const Record copy = m_record;
    fileLock.unlock();
    if (written && updateMainWindow && m_mainWindow)
        m_mainWindow->setInstructorDetails(copy.email, copy.firstName, copy.lastName, copy.institutionName,
                                           copy.institutionId);
    return written;
}

QString InstructorRegistration::versionText() const
{
    return m_variables ? m_variables->getVersion() + QLatin1Char('.') + m_variables->getBuildNumber() : QString();
}

bool InstructorRegistration::isInstructorRegistrationInfoChanged(const QStringList &courses,
                                                                 const QStringList &lmsTypes,
                                                                 const QStringList &instructorRemotes,
                                                                 QJsonObject &body)
{
    QMutexLocker lock(&m_recordMutex);
    bool changed = false;
    auto update = [&changed](auto &field, const auto &value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    update(m_record.instructorRemote, sorted(instructorRemotes));
    update(m_record.product, kProductValue);
    update(m_record.type, kTypeValue);
    update(m_record.version, versionText());
    update(m_record.platform, m_platform);
    update(m_record.platformVersion, m_platformVersion);
    update(m_record.lms, sorted(lmsTypes));
    update(m_record.course, sorted(courses));
    if (changed)
        body = apiObject(m_record, m_registrationKey);
    return changed;
}

void InstructorRegistration::courseLists(QStringList &courses, QStringList &lmsTypes, QStringList &remotes) const
{
    courses.clear();
    lmsTypes.clear();
    remotes.clear();
    if (m_mainWindow)
        m_mainWindow->getCourseListSettings(courses, lmsTypes, remotes);
    courses = sorted(courses);
    lmsTypes = sorted(lmsTypes);
    remotes = sorted(remotes);
}

void InstructorRegistration::updateCourseList(bool saveAndSend)
{
    QStringList courses, lmsTypes, remotes;
    courseLists(courses, lmsTypes, remotes);
    {
        QMutexLocker lock(&m_recordMutex);
        m_record.course = courses;
        m_record.lms = lmsTypes;
        m_record.instructorRemote = remotes;
    }
    if (saveAndSend) {
        saveInstructorRegistrationInfo(false, false, false, false, QString());
        sendRegistrationInfoInBackground(false, false);
    }
}

void InstructorRegistration::courseAdded(const QString &)
{
    updateCourseList(true);
}

void InstructorRegistration::courseRemoved(const QString &)
{
    updateCourseList(true);
}

QString InstructorRegistration::registrationId() const
{
    QMutexLocker lock(&m_recordMutex);
    return m_record.id;
}

void InstructorRegistration::takeRegistrationId(const QString &id)
{
    QMutexLocker lock(&m_recordMutex);
    m_record.id = id;
}

InstructorRegistration::Record InstructorRegistration::record() const
{
    QMutexLocker lock(&m_recordMutex);
    return m_record;
}

ClientTagFields InstructorRegistration::clientTagFields() const
{
    QMutexLocker lock(&m_recordMutex);
    return ClientTagFields{m_record.product, m_record.type, m_record.version, m_record.platform,
                           m_record.platformVersion};
}

bool InstructorRegistration::anonymousBody(QJsonObject &body) const
{
    QMutexLocker lock(&m_recordMutex);
    if (!isAnonymousChoice(m_record))
        return false;
    body = anonymousObject(m_record, m_launchKey);
    return true;
}

void InstructorRegistration::sendByRule(const Record &r, ErrResp &err)
{
    const bool anonymous = isAnonymousChoice(r);
    QJsonObject body = anonymous ? anonymousObject(r, m_launchKey) : apiObject(r, m_registrationKey);
    body.remove(kInstitutionName);
    err.error = false;
    err.appErrorCode = 0;
    err.appErrorDescription.clear();
    if (!m_vornManager) {
        err = ErrResp{true, -1, tr("No registration service"), -1, QString()};
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (r.id.isEmpty()) {
        body.remove(kId);
        TMQ7_DEBUG() << "instructorRegistrationInfoJson=" << tallomir::redactedBody(body);
        const QString reply = m_vornManager->createInstructorRegistrationRecord(body, QString(), true, err, false);
        const QJsonObject answer = QJsonDocument::fromJson(reply.toUtf8()).object();
        if (!err.error && answer.contains(kId))
            takeRegistrationId(answer.value(kId).toVariant().toString());
    } else if (anonymous) {
        TMQ7_DEBUG() << "instructorRegistrationInfoJson=" << tallomir::redactedBody(body);
        m_vornManager->instructorRegistrationRecordUponLaunch(body, QString(), true, err, false);
    } else {
        body.remove(kAuthentication);
        TMQ7_DEBUG() << "instructorRegistrationInfoJson=" << tallomir::redactedBody(body);
        m_vornManager->updateInstructorRegistrationRecord(body, QString(), true, err, false);
    }
    QApplication::restoreOverrideCursor();
}

bool InstructorRegistration::sendAndSave(const QUuid &institutionId, const QString &institutionName)
{
    // The changed fields go only into the copy sent; the record takes them
    // after the service has accepted them, so a failure leaves it untouched.
    Record next = record();
    next.institutionId = withoutBraces(institutionId.toString());
    next.institutionName = institutionName;
    return sendThenSave(next);
}

bool InstructorRegistration::sendAndSave(const QUuid &institutionId, const QString &institutionName,
                                         const QString &email, const QString &firstName, const QString &lastName,
                                         bool &sent)
{
    Record next = record();
    if (firstName == next.firstName && lastName == next.lastName && email == next.email &&
        institutionName == next.institutionName)
        return true;
    next.firstName = firstName;
    next.lastName = lastName;
    next.email = email;
    if (institutionName != next.institutionName)
        next.institutionId = withoutBraces(institutionId.toString());
    next.institutionName = institutionName;
    sent = true;
    return sendThenSave(next);
}

bool InstructorRegistration::sendAnonymousAndSave(bool &sent)
{
    Record next = record();
    next.firstName.clear();
    next.lastName.clear();
    next.email.clear();
    next.institutionId.clear();
    next.institutionName.clear();
    next.anonymous = true;
    sent = true;
    return sendThenSave(next);
}

bool InstructorRegistration::sendThenSave(const Record &next)
{
    sendByRule(next, m_errResp);
    if (m_errResp.error)
        return false;
    takeSentFields(next);
    saveAfterSend();
    return true;
}

void InstructorRegistration::takeSentFields(const Record &sent)
{
    QMutexLocker lock(&m_recordMutex);
    m_record.firstName = sent.firstName;
    m_record.lastName = sent.lastName;
    m_record.email = sent.email;
    m_record.institutionId = sent.institutionId;
    m_record.institutionName = sent.institutionName;
    // A registration ends the anonymous choice.
    m_record.anonymous = isAnonymousChoice(sent);
}

void InstructorRegistration::saveAfterSend()
{
    updateCourseList(false);
    saveInstructorRegistrationInfo(true, true, false, true, QString());
}

void InstructorRegistration::startSender(bool launch, bool refreshServerTime, bool serverTimeMissing)
{
    QJsonObject root;
    buildInstructorRegistrationInfo(root, false, false, false, QString());
    QJsonObject body = root.value(kApi).toObject();
    body.remove(kInstitutionName);
    if (launch)
        body = anonymousObject(record(), m_launchKey);
    QStringList courses, lmsTypes, remotes;
    courseLists(courses, lmsTypes, remotes);
    auto *sender = new SendInstructorRegistrationInfoThread(refreshServerTime, serverTimeMissing, m_vornManager,
                                                            courses, lmsTypes, remotes, body, this, launch, this);
    connect(sender, &QThread::finished, sender, &QObject::deleteLater);
    m_senders.removeAll(QPointer<SendInstructorRegistrationInfoThread>());
    m_senders.append(sender);
    const tallomir::QuitSignalsBlocked quitSignalsBlocked;
    sender->start(QThread::InheritPriority);
}

void InstructorRegistration::sendRegistrationInfoInBackground(bool refreshServerTime, bool serverTimeMissing)
{
    startSender(false, refreshServerTime, serverTimeMissing);
}

void InstructorRegistration::sendLaunchInfoInBackground(bool refreshServerTime, bool serverTimeMissing)
{
    startSender(true, refreshServerTime, serverTimeMissing);
}

int InstructorRegistration::runningSenders() const
{
    int n = 0;
    for (const QPointer<SendInstructorRegistrationInfoThread> &sender : m_senders) {
        if (sender && !sender->isFinished())
            ++n;
    }
    return n;
}

bool InstructorRegistration::waitForSenders(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (runningSenders() > 0) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void InstructorRegistration::setDefaultRegistrationInfo()
{
    QStringList courses, lmsTypes, remotes;
    courseLists(courses, lmsTypes, remotes);
    QMutexLocker lock(&m_recordMutex);
    m_record.id.clear();
    m_record.applicationId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_record.email.clear();
    m_record.firstName.clear();
    m_record.lastName.clear();
    m_record.institutionId.clear();
    m_record.institutionName.clear();
    m_record.course = courses;
    m_record.lms = lmsTypes;
    m_record.instructorRemote = remotes;
    m_record.product = kProductValue;
    m_record.type = kTypeValue;
    m_record.version = versionText();
    m_record.platform = m_platform;
    m_record.platformVersion = m_platformVersion;
}

void InstructorRegistration::resetLocalInfo()
{
    QMutexLocker lock(&m_recordMutex);
    m_record.sendSuccess = false;
    m_record.serverTime.clear();
    m_record.localTime.clear();
    m_record.anonymous = false;
}

void InstructorRegistration::checkRecordFile()
{
    QFile file(recordFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        setDefaultRegistrationInfo();
        resetLocalInfo();
        return;
    }
    const QByteArray content = file.readAll();
    file.close();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        // Kept for a look before the repair below replaces it.
        const QString bad = recordFilePath() + QStringLiteral(".bad");
        const bool copied = tallomir::copyFileAtomically(recordFilePath(), bad);
        writeErrorLog(QtWarningMsg,
                      QStringLiteral("InstructorRegistration: the registration record is not JSON "
                                     "(%1); %2 %3")
                          .arg(parseError.errorString(),
                               copied ? QStringLiteral("kept as") : QStringLiteral("could not keep it as"), bad));
    }
    const QJsonObject root = document.object();
    bool changed = false;
    if (!root.contains(kApi)) {
        setDefaultRegistrationInfo();
        changed = true;
    } else {
        const QJsonObject api = root.value(kApi).toObject();
        QStringList courses, lmsTypes, remotes;
        courseLists(courses, lmsTypes, remotes);
        changed = !api.contains(kAuthentication);
        QMutexLocker lock(&m_recordMutex);
        auto text = [&](const QString &key, QString &field, const QString &fallback) {
            if (api.contains(key)) {
                field = api.value(key).toString();
            } else {
                field = fallback;
                changed = true;
            }
        };
        auto list = [&](const QString &key, QStringList &field, const QStringList &fallback) {
            if (api.contains(key)) {
                field = sorted(texts(api.value(key)));
            } else {
                field = fallback;
                changed = true;
            }
        };
        text(kId, m_record.id, QString());
        if (api.contains(kId) && m_record.id.isEmpty())
            changed = true;
        text(kApplicationId, m_record.applicationId, QUuid::createUuid().toString(QUuid::WithoutBraces));
        text(kEmail, m_record.email, QString());
        text(kFirstName, m_record.firstName, QString());
        text(kLastName, m_record.lastName, QString());
        text(kInstitutionId, m_record.institutionId, QString());
        text(kInstitutionName, m_record.institutionName, QString());
        list(kInstructorRemote, m_record.instructorRemote, remotes);
        text(kProduct, m_record.product, kProductValue);
        text(kType, m_record.type, kTypeValue);
        text(kVersion, m_record.version, versionText());
        text(kPlatform, m_record.platform, m_platform);
        text(kPlatformVersion, m_record.platformVersion, m_platformVersion);
        list(kLms, m_record.lms, lmsTypes);
        list(kCourse, m_record.course, courses);
    }

    if (!root.contains(kLocal)) {
        resetLocalInfo();
        sendRegistrationInfoInBackground(false, true);
        return;
    }
    const QJsonObject local = root.value(kLocal).toObject();
    bool sendSuccess = false;
    QString serverTime;
    {
        QMutexLocker lock(&m_recordMutex);
        if (local.contains(kSendSuccess)) {
            m_record.sendSuccess = local.value(kSendSuccess).toBool(false);
        } else {
            m_record.sendSuccess = false;
            changed = true;
        }
        m_record.serverTime = local.value(kServerTime).toString();
        if (m_record.serverTime.isEmpty())
            changed = true;
        m_record.localTime = local.value(kLocalTime).toString();
        m_record.anonymous = local.value(kAnonymous).toBool(false);
        sendSuccess = m_record.sendSuccess;
        serverTime = m_record.serverTime;
    }
    const bool timeMissing = serverTime.isEmpty();
    if (!local.contains(kLocalTime) || !sendSuccess || changed)
        sendRegistrationInfoInBackground(false, timeMissing);
    else
        sendLaunchInfoInBackground(false, timeMissing);
}

bool InstructorRegistration::isShowInstructorRegistration()
{
    if (!QFile::exists(recordFilePath()))
        return true;
    const Record r = record();
    const QDate local = QDate::fromString(r.localTime, Qt::ISODate);
    const qint64 days = local.isValid() ? local.daysTo(today()) : 0;
    if (!r.email.isEmpty() && !r.institutionName.isEmpty() && !r.institutionId.isEmpty())
        return false;
    if (days >= 0 && days <= 7)
        return false;
    if (!m_vornManager)
        return false;
    QJsonObject object;
    ErrResp err{false, 0, QString(), 0, QString()};
    const QString reply = m_vornManager->getInstructorRegistrationServerTime(object, true, err, false);
    if (err.error)
        return false;
    const QJsonObject answer = QJsonDocument::fromJson(reply.toUtf8()).object();
    const QDate service = datePart(answer.value(kServerTime).toVariant().toString());
    const QDate stored = datePart(r.serverTime);
    const qint64 serviceDays = service.isValid() && stored.isValid() ? stored.daysTo(service) : 0;
    return serviceDays > 7 || serviceDays < 0;
}

// ---- The prompt -----------------------------------------------------------------

bool InstructorRegistration::isFormComplete()
{
    return !ui->institutionLineEdit->text().trimmed().isEmpty() && !ui->emailLineEdit->text().trimmed().isEmpty();
}

bool InstructorRegistration::isEmailInvalid()
{
    return emailfield::isInvalid(ui->emailLineEdit);
}

void InstructorRegistration::firstNameTextChanged(QString)
{
    ui->registerButton->setEnabled(isFormComplete());
}

void InstructorRegistration::lastNameTextChanged(QString)
{
    ui->registerButton->setEnabled(isFormComplete());
}

void InstructorRegistration::emailTextChanged(QString)
{
    ui->registerButton->setEnabled(isFormComplete());
}

void InstructorRegistration::institutionTextChanged(QString src)
{
    const bool wasBlocked = ui->institutionLineEdit->blockSignals(true);
    const QString text = src.trimmed();
    ui->registerButton->setEnabled(isFormComplete());
    if (text.size() > 2 && text.compare(m_searchText, Qt::CaseInsensitive) != 0) {
        m_searchText = text;
        m_errResp.error = false;
        changeMode(34, m_searchText, m_errResp);
    }
    ui->institutionLineEdit->blockSignals(wasBlocked);
}

void InstructorRegistration::changeMode(int mode, const QString &text, ErrResp &err)
{
    m_completer->setMaxVisibleItems(100);
    if (mode == 34) {
        bool isEmpty = false;
        m_completer->setModel(modelFromVorn(text, isEmpty, err));
    }
    changeCompletionMode(3);
    changeCaseSensitivity(0);
    m_completer->setWrapAround(true);
    ui->institutionLineEdit->setFocus(Qt::OtherFocusReason);
    ui->institutionLineEdit->setCompleter(m_completer.get());
}

void InstructorRegistration::showWarning(QWidget *field, const QString &text)
{
    field->setStyleSheet(kEditFieldError);
    field->setFocus(Qt::OtherFocusReason);
    ui->warningLabel->setText(vornaccount::warningMarkup(text));
    ui->warningLabel->show();
}

bool InstructorRegistration::validateAndSend(QUuid &institutionId)
{
    const QString firstName = ui->firstNameLineEdit->text();
    const QString lastName = ui->lastNameLineEdit->text();
    const QString email = ui->emailLineEdit->text();
    const QString institution = ui->institutionLineEdit->text().trimmed();
    // The record keeps the name as typed, not as the service spells it.
    QString lookup = institution;
    institutionId = helperLookupInstitutionId(lookup);

    ui->emailLineEdit->setStyleSheet(kEditFieldNormal);
    ui->institutionLineEdit->setStyleSheet(kEditFieldNormal);
    ui->warningLabel->clear();
    ui->warningLabel->hide();

    const registration::FieldFault fault = registration::firstFault(
        ui->emailLineEdit, isEmailInvalid(), ui->institutionLineEdit, institution, m_errResp, institutionId);
    if (fault.field) {
        showWarning(fault.field, fault.text);
        return false;
    }

    Record next = record();
    next.firstName = firstName;
    next.lastName = lastName;
    next.email = email;
    next.institutionName = institution;
    next.institutionId = withoutBraces(institutionId.toString());
    sendByRule(next, m_errResp);
    if (m_errResp.error) {
        const QString message = m_errResp.appErrorDescription.isEmpty()
                                    ? registration::translated(registration::kCannotConnect)
                                    : m_errResp.appErrorDescription;
        showWarning(ui->institutionLineEdit, message);
        return false;
    }
    takeSentFields(next);
    return true;
}

void InstructorRegistration::registerButtonClicked()
{
    updateCourseList(false);
    QUuid institutionId;
    if (!validateAndSend(institutionId))
        return;
    saveAfterSend();
    InstructorRegistrationConfirm confirm(this);
    confirm.exec();
    QDialog::accept();
    emit uiClosed();
}

void InstructorRegistration::remindButtonClicked()
{
    updateCourseList(false);
    sendRegistrationInfoInBackground(true, false);
    QDialog::reject();
    emit uiClosed();
}

void InstructorRegistration::reject()
{
    // Only the two buttons close the prompt; each tells the state machine.
}

void InstructorRegistration::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InstructorRegistration::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
