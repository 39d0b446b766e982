#pragma once

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_types.h>

#include <cstdint>
#include <vector>

// What the information functions and the address reader share: opening a
// disc quietly and walking a title's chapters down to their cells, checked
// against the tables' own counts so that a damaged IFO reads as absent.
namespace dvdcore {

struct Cell
{
    uint32_t first; // sectors of the title set's VOB files, inclusive
    uint32_t last;
    uint32_t lastVobu = 0; // where the cell's last VOBU starts, by the IFO
};

// A folder whose disc files (IFO, BUP, VOB) include one that is not a regular
// file, or a path that is neither a folder, a file nor a block device, is
// refused with *refused = FFX_ERROR_NOT_REGULAR: libdvdread would wait on it.
dvd_reader_t* open(const char* path, int* refused = nullptr);
// FFX_ERROR_NOT_REGULAR for such a disc path, else 0; looks without opening.
int checkDiscFiles(const char* path);
ifo_handle_t* openIfo(dvd_reader_t* dvd, int titleSet);

double seconds(const dvd_time_t& time);

// Title ttn (from 1) of a title set.
int chapterCount(const ifo_handle_t* vts, int ttn);
// Cells and length of chapter (from 0); false when the tables do not hold it.
bool chapterCells(const ifo_handle_t* vts, int ttn, int chapter, std::vector<Cell>* cells, double* length);
// The program chain of the title's first chapter, or null.
const pgc_t* titlePgc(const ifo_handle_t* vts, int ttn);

} // namespace dvdcore
