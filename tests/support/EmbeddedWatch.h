#pragma once

namespace testsupport {

// On the server run every database of a test belongs on the test server.
// Watches the embedded engine's opens of database files (through SQLite's
// automatic extensions, so the program knows nothing of it) and names a test
// that passed having opened one; the test program then ends with a failure.
// A test about the embedded engine itself skips on the server run instead
// (SKIP_ON_SERVER).
void watchEmbeddedOpensOnServerRun();
// Whether a passed test of this run opened an embedded database file.
bool embeddedOpenedOnServerRun();

} // namespace testsupport
