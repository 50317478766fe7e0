#pragma once

#include <QString>

#include <vector>

// What the stand-in SDK could not load for a module, and why. The SDK's calls answer only with a code, as the
// host's own SDK does; the stand-in host application asks here for the reason and reports it.
namespace ZD::loadproblems {

enum class Kind {
    ResourceFile, // InitResource: the module's binary resource file
    Form,         // CWidgetBuilder::InitUi: a section's form
};

struct Problem {
    Kind kind = Kind::Form;
    QString path;   // as the module named it: the resource file's path, or the form's (":/..." in the resources)
    QString reason; // what a message says after the path: "is missing", "cannot be read: ...", ...
};

// Kept until taken.
void Report(Kind kind, const QString& path, const QString& reason);
// The problems reported since the last call, oldest first.
std::vector<Problem> Take();

} // namespace ZD::loadproblems
