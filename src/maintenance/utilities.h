#pragma once

namespace tavelorn {

class Unit;

/// Makes the database rules look again at every stock item that keeps serial numbers.
void TESTSKZBSC(const Unit& unit);
/// Builds the main menu bar again from its rows.
void OBNOVMENU();
/// Asks for a folder and rebuilds the tags of its tables. Only for a user who holds the firm exclusively.
void OBNOVCDX();
/// Opens the user's own settings.
void UZPRISTUPY();
/// Spreads the definitions of rights in the open firm.
void AKTPRISTUPY();

/// After a login: moves a firm that lacks the VAT code T21 to the rates that apply from 2013.
void initdph(const Unit& unit);

} // namespace tavelorn
