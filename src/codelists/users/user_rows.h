#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// The users of a firm, by name.
Cursor usersOf(int firm);
bool isLoggedIn(const Record& user);

/// The state that a new user starts in: blocked while the one who adds them has the firm to themselves.
QString firstState();
/// The level (UZLEVEL) of a new user, who starts a family: the letter after the highest one in use.
QString newFamilyLevel();
/// The level that follows from a user's template; without one the user keeps their own.
QString levelOf(const Record& user);
/// Whom a user may take for a template, by level and name: all but the user and the deeper levels of their
/// family.
std::vector<Record> possibleTemplates(const Record& user);

/// Whether following the templates from `user` leads back to them. They are stored as `storedName`, if at
/// all.
bool inheritsFromItself(const Record& user, const QString& storedName);
/// Whether another user of the firm logs in by the same name.
bool isLoginNameTaken(const Record& user);
/// A login name as it is stored: an accented letter becomes the plain small one.
QString foldedLoginName(const QString& typed);

} // namespace tavelorn
