#pragma once

#include <QString>

#include <vector>

namespace tavelorn {

/// A module that has a button in the module toolbar and in the module menu window.
struct ModuleButton {
    QString code;
    QString name;
    QString icon;

    /// False when the firm names a window for the module that this version lacks.
    bool isBuilt() const;
};

/// Throws Error for a module that has no button.
const ModuleButton& moduleButton(const QString& code);

/// Whether a document of any module can be opened in this version.
bool hasDocumentWindows();

} // namespace tavelorn
