#pragma once

#include "platform/data/RecordStore.h"
#include "platform/data/TParams.h"

#include <exception>
#include <vector>

namespace vesko::data {

class TClientDataSet;

enum class UpdateKind { Modify, Insert, Delete };

// One change-log row the database refused, with the exception it raised.
struct ApplyFailure {
    Row *row = nullptr;
    UpdateKind kind = UpdateKind::Modify;
    std::exception_ptr error;
    QString message;
};

struct ApplyResult {
    std::vector<ApplyFailure> failures;
    // The transaction was rolled back (more errors than allowed): nothing of this apply was kept, so
    // every row stays in the change log.
    bool rolledBack = false;
};

// Where a client dataset's records come from and where its changes go. TDataSetProvider reads and
// writes through a query; tests use in-memory providers.
class DataProvider {
public:
    virtual ~DataProvider() = default;
    // The records of the command text (the client's, when set and allowed) with the client's
    // parameters.
    virtual DataPacket fetch(const QString &commandText, const TParams &params) = 0;
    // Writes the client's change log in one transaction, stopping after more than maxErrors refusals
    // (-1: no limit). Rows written leave the log once their transaction commits; refused rows stay.
    virtual ApplyResult applyUpdates(TClientDataSet &client, int maxErrors) = 0;
};

} // namespace vesko::data
