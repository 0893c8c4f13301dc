#pragma once

#include "platform/formula/source_file.h"
#include "platform/values/value.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavelorn {

/// A function that the installation supplies by its name: a routine of the program, else a function of the
/// installation's source file of that name in the start folder, which stays loaded while this lives.
class InstalledFunction {
public:
    /// Nothing when neither is there.
    static std::unique_ptr<InstalledFunction> find(const QString& name);

    Value call(std::vector<Value> arguments) const;

private:
    explicit InstalledFunction(QString name);

    QString name_;
    std::optional<SourceFile> source_;
};

} // namespace tavelorn
