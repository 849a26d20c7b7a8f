#pragma once

#include <QString>
#include <QTranslator>

namespace tallomir::test {

// Marks every text of one translation context as "<<text>>", so a
// retranslation shows on the widgets.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char *context) : context(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *ctx, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(ctx, context) != 0 || !*sourceText)
            return QString();
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(sourceText));
    }

private:
    const char *context;
};

} // namespace tallomir::test
