#pragma once
// The store's stock: six dogs that change every day (`global.dogshop_array`)
// and the sled trader's four sleds that change every week
// (`global.sledstore_array`). Both are drawn from the one generator seeded
// with the date, so the stock stays the same all day (or week), across
// restarts, and is never saved.

// Draws both stocks from the local date of the clock service:
//   dogs:  seed year + month + day, six draws from 1 to `totaldogs`; a dog the
//          player already owns leaves an empty place (0);
//   sleds: seed year + month + ISO week number, four draws from 1 to
//          `sleds_total`; owned sleds are offered like any other.
// Then re-seeds the generator from the clock. Called at start-up and after
// every dog bought, which leaves the same stock with the bought dog gone.
void init_dogshop();
