#include "gui/cloud/institutionid.h"

#include "core/tmq7logging.h"

#include <QCompleter>
#include <QLineEdit>

InstitutionId::InstitutionId(TallomirVornManager *vornManager, Controller *, TallomirSettings *, TallomirVariables *,
                             MainWindow *)
    : InstructorAccount(vornManager)
{}

InstitutionId::~InstitutionId() = default;

void InstitutionId::institutionTextChanged(QLineEdit *lineEdit, QString src)
{
    m_lineEdit = lineEdit;
    const bool wasBlocked = lineEdit ? lineEdit->blockSignals(true) : false;
    const QString text = src.trimmed();
    TMQ7_DEBUG() << "InstitutionId::institutionTextChanged" << text << "last search failed" << m_errResp.error;
    if (text.size() > 2) {
        m_searchText = text;
        m_errResp.error = false;
        changeMode(34, m_searchText, m_errResp);
    }
    if (lineEdit)
        lineEdit->blockSignals(wasBlocked);
}

void InstitutionId::changeMode(int mode, const QString &text, ErrResp &err)
{
    m_completer->setMaxVisibleItems(100);
    if (mode == 34) {
        bool isEmpty = false;
        m_completer->setModel(modelFromVorn(text, isEmpty, err));
    }
    changeCompletionMode(3);
    changeCaseSensitivity(0);
    m_completer->setWrapAround(true);
    if (m_lineEdit) {
        m_lineEdit->setFocus(Qt::OtherFocusReason);
        m_lineEdit->setCompleter(m_completer.get());
    }
}
