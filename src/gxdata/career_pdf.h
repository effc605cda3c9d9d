// The career report as PDF: one Letter page (a second one when his falls do
// not fit on the first), drawn with cairo in DejaVu Sans (its regular and bold
// faces embedded, so that the text copies out as typed).
//
// From the top: his name, school, ID number, seasons and weights; the career
// record and bonus-point rate; his record by season (falls, technical falls,
// majors, decisions and other wins); takedowns, escapes, reversals and near
// falls per match, his and his opponents'; a chart of won and lost by season
// and one of the points scored and allowed in each match of his last season;
// his best wins (the largest margins) and every fall he won with its time.
#pragma once
#include <string>

#include "gxdata/career_figures.h"

constexpr double LetterWidth = 612, LetterHeight = 792;  // points

// The PDF of a career and (when asked) its number of pages; false with the
// reason in error (a font missing, cairo failing).
bool RenderCareerPdf(const Career& career, std::string& pdf, std::string& error, int* pages = nullptr);
