#pragma once
// The eight save files in the game's working directory. Each has one import,
// which reads it whole into the game state, and one export, which rewrites
// it whole from the game state; every writer calls the export right after
// its change. A missing file reads as zeros and empty lists, and the readers
// repair what would stop the game. Without a storage service the imports
// see missing files and the exports write nothing.
//
//   item1.txt     money
//   item2.txt     player record (13 lines)
//   item3.txt     team (10 lines) and dog yard (one dog id per line)
//   item4.txt     sled yard (one sled id per line)
//   item5.txt     developer flag
//   settings.txt  settings (7 lines)
//   launched.txt  launch counter
//   rd.txt        redeemed reward codes, one per line, as typed

void io_import_money();
void io_export_money();
void io_import_player();
void io_export_player();
void io_import_dogs();
void io_export_dogs();
void io_import_sleds();
void io_export_sleds();
void io_import_dev();
void io_export_dev();
void io_import_settings();
void io_export_settings();
void io_import_launches();
void io_export_launches();
void io_import_redeemed();
void io_export_redeemed();

// Deletes every save file but settings.txt, so look, sound and controls
// survive "Reset Player Data".
void io_reset();
