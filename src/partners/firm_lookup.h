#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// The partner's name and registered address from the public business register, asked by its company
/// number over TLS through XMLCLNT (and the proxy of the settings). The register's host is ARESHOST in
/// tavelorn.ini, its certificate checked against CACERTS or the system's authorities. Fills the record only;
/// nothing is stored. False when nothing came; when the register could not be asked, the user is told.
bool fillFromBusinessRegister(Record& partner);

/// The same from the text of a register extract that the user copied: the labels it finds fill the name,
/// the address, the company and VAT numbers and the country. False when it holds none of them.
bool fillFromFirmText(Record& partner, const QString& text);

/// The partner card's "Data z clipboardu": the register when the card has a company number, else the
/// clipboard. False when nothing was filled.
bool fillFirmData(Record& partner);

} // namespace tavelorn
