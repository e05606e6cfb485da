/*
 * Shows each error description in a critical box titled kErrorTitle, except the exact text
 * "Division by zero", which is dropped.
 */
#include "platform/ui/error-box.h"

#include "platform/ui/message-box.h"

namespace ui {

bool ShouldShowError(const QString &description) { return description != QLatin1String("Division by zero"); }

void ShowError(const QString &description) {
    if (ShouldShowError(description))
        MessageBox(description, Icon::Critical, Buttons::OkOnly, kErrorTitle);
}

void ShowError(const std::exception &error) { ShowError(QString::fromUtf8(error.what())); }

} // namespace ui
