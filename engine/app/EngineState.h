// The engine's process-wide state in one place: hosts call resetEngineState as
// they start and end, and every test fixture calls it around each test, so no
// run sees what an earlier one left behind. The game resets its own singletons
// after this. Depends on every engine module that keeps process-wide state.
#pragma once

namespace qh {

/// Puts every process-wide engine object back as a fresh process has it: no running scene, an empty
/// release pool, the default random seed, the system clock, the default asset root with no search
/// paths, an empty catalogue and empty caches, the silent audio backend, a fresh memory store, no HTTP
/// worker, an empty bridge with no endpoint, no skeleton data, and English.
void resetEngineState();

} // namespace qh
