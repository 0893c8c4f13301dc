#pragma once

#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// A box for a login password. Enter and Tab run `confirm`; a click elsewhere is no attempt.
TextBox& passwordBox(const QString& name, QString& text, std::function<void()> confirm);

} // namespace tavelorn
