#pragma once

#include "platform/values/document_number.h"

#include <memory>

namespace tavelorn {

class Window;

/// Invoices a service document (`UCTUJSERVIS`): a new document of the module and unit that its intervention
/// type names (not under FADLETYPU), or of a unit that the user chooses in "Výběr typu fakturace" (under
/// FAKTJINE among the units of the service unit's invoicing module, else, where the type names none, among
/// the types that name one), filled from the service document, which stays locked until the new document is
/// saved or abandoned. While a new document of that unit is open, SYSTEM 1 refuses a second. Null when
/// nothing opens.
std::shared_ptr<Window> UCTUJSERVIS(const DocumentNumber& document, const QString& calling = {});

/// Invoices a service document by its intervention type alone (`dokluct`): nothing where the type names no
/// module and unit that invoice it.
std::shared_ptr<Window> invoiceByType(const DocumentNumber& document, const QString& calling = {});

} // namespace tavelorn
