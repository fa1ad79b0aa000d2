// SPDX-License-Identifier: MIT
#include "desktop/call_failure.h"

#include "desktop/text.h"

namespace kestrance::desktop {

namespace {

QString failed(std::string_view method, std::int32_t number, const QString& description) {
  return QStringLiteral("%1 failed: error %2, %3")
      .arg(toQString(method))
      .arg(number)
      .arg(description);
}

}  // namespace

std::optional<QString> describeFailure(std::string_view method, automation::Status status) {
  if (status == automation::kSuccess) return std::nullopt;
  const automation::ErrorInfo& error = automation::lastError();
  if (error.number != 0) {
    return failed(method, error.number, QString::fromStdString(error.description));
  }
  // A failure without a recorded error still carries its number in the status's low word.
  const auto number = static_cast<std::int32_t>(status & 0xFFFFu);
  return failed(method, number, toQString(automation::standardDescription(number)));
}

}  // namespace kestrance::desktop
