// Print Reports > Roster, Year-to-Date Records and Lifetime Records: the
// roster and the two record books as lists, to the output device chosen.
#pragma once
#include "database/record_books.h"

// The roster in its order: number, name and " *" for a de-activated
// wrestler, with the page heading again on every page.
void PrintRoster();
// A record book (YtdBookKind or LifeBookKind): every category with the places,
// standings and values the viewer shows; a category is not split over two
// pages.
void PrintRecordBook(int kind);
void PrintYtdRecords();
void PrintLifeRecords();

// The bodies of the two lists, written through the output layer: the roster
// table that is loaded, a book that is held.
void PrintRosterLines();
void PrintRecordBookLines(const RecordBook& book);
