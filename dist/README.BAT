#!/bin/sh
# README.BAT: how to start Grapplex. Run it with:  sh README.BAT
cat <<'TEXT'

  GRAPPLEX v4.0 - a statistics manager for school wrestling teams

  Start Grapplex from the directory it is installed in:

      cd <the team directory>
      ./DAROVOV.EXE

  It keeps the team's data in that directory (ID.GX1, SETUP.GX1,
  YTD.GX1, LIFE.GX1 and one file per wrestler), so always start it
  there. The terminal needs at least 80 columns and 25 lines.

      ./DAROVOV.EXE A    43 or 50 lines, where the terminal has them
      ./DAROVOV.EXE M    black and white

  F1 gives help on every menu. The manual is DAROVOV.DOC
  (less DAROVOV.DOC); CATALOG.DOC lists the files of the package.

  To bring this directory up to date with a newer distribution, go to
  the distribution's directory and type

      ./INSTALL.EXE <the team directory>

  INSTALL replaces the programs and keeps every data file of the team.

TEXT
