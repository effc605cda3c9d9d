// The record-book viewer: a book shown category by category, with its
// deletion editor and the rebuild on Ctrl-R.
#pragma once

// View Reports > Year-to-Date Records / Lifetime Records, with the deletion editor.
void ShowRecordBook(int which);
