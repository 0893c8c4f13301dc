#pragma once

#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// A box for a login password. Enter and Tab run `confirm` once what was typed is the box's value: a text too
/// long for a password is refused there and holds the focus. A click elsewhere is no attempt.
TextBox& passwordBox(const QString& name, QString& text, std::function<void()> confirm);

} // namespace tavelorn
