#pragma once

#include "platform/values/value.h"

#include <vector>

namespace tavelorn {

class Window;

// The windows belong to higher layers, so they are made by the name of their class. A class that this version
// lacks throws NotAvailable. The result is null when the window refused to open.

/// Creates a window and shows it.
std::shared_ptr<Window> showWindow(const QString& className, std::vector<Value> arguments = {});

/// Brings forward the window of this public name. When there is none, it is first created from the name and
/// then the arguments.
std::shared_ptr<Window> showNamedWindow(const QString& name, const QString& className,
                                        std::vector<Value> arguments = {});

/// Opens another window of a module, for its current unit.
void GENMODUL(const QString& module);
/// The class of that window; empty when the firm has no such module or it has no window.
QString moduleWindowClass(const QString& module);
/// Whether the user may open the module.
bool KONTRMODUL(const QString& module);
/// Shows the module menu window, unless it is denied to the user.
void GENSYMODS();
/// Shows the stock states of the current stock unit.
void STAVZB();
/// Lets the user choose among the units of a module.
void SELJEDN(const QString& module);
/// Opens another report generator.
void GENSEST(const QString& report, const QString& unit = {}, const QString& display = {});
/// Opens a bulk update of the list that has lent CislModul, cisljednno, CislFiltr and refali.
void UPRAVCISL(const QString& className);

} // namespace tavelorn
