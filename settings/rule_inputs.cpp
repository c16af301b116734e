// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/rule_inputs.h"

namespace namenswerk {

// The braces fill RuleInputs by position, so the fifteen fields here follow its declaration order;
// a field added to both structs has to be added here at the same place.
RuleInputs inputsOf(const RenameSettings &record)
{
    return {record.regFindname,   record.regFindext,   record.regReplace,      record.regCase,
            record.txtFind,       record.txtReplace,   record.txtName,         record.txtCase,
            record.txtAll,        record.filenameCase, record.fileextCase,     record.fileDate,
            record.resolveChains, record.counterStep,  record.counterPerFolder};
}

void putInputs(const RuleInputs &inputs, RenameSettings &record)
{
    // Also filled by position: the record's own name, active and txtFirst are put back at their
    // places in RenameSettings' order, txtFirst between txtReplace and txtName.
    record = {record.name,         record.active,          inputs.regFindname, inputs.regFindext,
              inputs.regReplace,   inputs.regCase,         inputs.txtFind,     inputs.txtReplace,
              record.txtFirst,     inputs.txtName,         inputs.txtCase,     inputs.txtAll,
              inputs.filenameCase, inputs.fileextCase,     inputs.fileDate,    inputs.resolveChains,
              inputs.counterStep,  inputs.counterPerFolder};
}

} // namespace namenswerk
