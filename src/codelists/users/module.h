/*
 * Offers the one call that enters the users' lists, editors, windows and routines into a registry.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerUsers(Registry& names);

} // namespace tavelorn
