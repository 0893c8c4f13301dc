#pragma once

#include "platform/formula/source_file.h"
#include "platform/values/value.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavelorn {

/// A function that the installation supplies by its name: a routine of the program, else a function of the
/// source file of that name in the firm's folder, which a firm made from a sample has of it, else in the start
/// folder; the file stays loaded while this lives.
class InstalledFunction {
public:
    /// Nothing when none is there.
    static std::unique_ptr<InstalledFunction> find(const QString& name, const QString& firmFolder);

    Value call(std::vector<Value> arguments) const;

private:
    explicit InstalledFunction(QString name);

    QString name_;
    std::optional<SourceFile> source_;
};

} // namespace tavelorn
