#pragma once
// What makes a committed transaction last, where the file alone does not.
//
// On the desktop the file is on disk and a commit is synced there: nothing more to do. In a
// browser the file lives in the page's memory and lasts only as its copy in the page's
// IndexedDB, so every commit asks for a copy (StoreDurabilityWeb.cpp). The browser build also
// runs the journal in TRUNCATE mode (VMQ_STORE_JOURNAL_MODE, see cmake/web.cmake), so the
// database file alone is whole between transactions and a copy never misses a -wal file.

namespace vmq::storeDurability {

/// Called after every committed transaction on the store's file.
void committed();

}  // namespace vmq::storeDurability
