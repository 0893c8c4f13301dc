#pragma once

#include "platform/values/value.h"

#include <vector>

/// The way up to the application object `yksystem`. While it, or the part asked for, does not exist, these do
/// nothing.
namespace tavelorn::shell {

/// A member of the application object, such as "systemuser" or "systemtool.b_top"; null when there is none.
Object* part(const QString& path);
/// Calls a method of such a part.
void call(const QString& path, const QString& method, std::vector<Value> arguments = {});
/// Sets a property of such a part.
void set(const QString& path, const QString& property, const Value& value);

/// Brings the data toolbar and the data menus up to date with the active window.
void refreshDataToolbar();
/// The user has done something, so the time to the automatic logout starts again.
void resetIdleTimer();

} // namespace tavelorn::shell
