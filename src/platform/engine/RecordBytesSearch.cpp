// The record elements whose stored bytes hold a given run of bytes, searched where SQLite reads
// them: one pass over the record elements, and only the ids of the ones that hold it come back.
#include "platform/engine/Engine.h"

#include "platform/engine/EngineFile.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/RecordRules.h"
#include "platform/engine/Statement.h"

namespace korva::engine {

bool ffRecordsHolding(QByteArrayView bytes, int32_t exceptId, std::vector<int32_t>& ids)
{
    ids.clear();
    EngineFile* file = currentFile();
    if (!file || bytes.isEmpty()) {
        setLastError(QStringLiteral("no database file of this program is open, or nothing to look for"));
        return false;
    }
    try {
        // instr of two blobs compares bytes.
        Statement s(file->db(),
            "SELECT id FROM elements WHERE kind BETWEEN ?1 AND ?2 AND id <> ?3 AND instr(data, ?4) > 0");
        s.bind(1, firstRecordKind);
        s.bind(2, lastRecordKind);
        s.bind(3, exceptId);
        s.bindBlob(4, bytes.data(), bytes.size());
        while (s.step())
            ids.push_back(int32_t(s.integer(0)));
        return true;
    } catch (const EngineError& e) {
        setLastError(e.message);
        ids.clear();
        return false;
    }
}

} // namespace korva::engine
