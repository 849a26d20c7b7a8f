#pragma once

#include <QString>

class QWidget;

// The one modal message shown when course data cannot be written. It does not
// end the program; every caller does so right after it returns.
void showDiskWriteErrorMessage(QWidget *parent, const QString &title, const QString &detail,
                               const QString &courseFolder);

// Lets the lower layers' disk-write hook show this message (without a parent).
void installDiskWriteErrorMessage();
