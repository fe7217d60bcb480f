#pragma once
// For a test whose other program holds the catalogue's lock only for a moment: on a busy machine
// that moment may be long, and waiting for it must not fail a statement. The wait only bounds how
// long such a test runs.
#include "catalogue/modDatabase.h"

struct PatientConnections {
    PatientConnections() { DbConnection::SetBusyTimeoutForTesting(120000); }
    ~PatientConnections() { DbConnection::SetBusyTimeoutForTesting(0); }
    PatientConnections(const PatientConnections&) = delete;
    PatientConnections& operator=(const PatientConnections&) = delete;
};
