# Writes the corpus's workbooks with R's openxlsx: every cell through
# writeData (a text, a number, a date as POSIXct, a logical), a formula
# through writeFormula (which stores no result); no rich texts (written
# plain) and no workbook of 1904 dates (openxlsx writes none).
#
#   Rscript write_openxlsx.R <cases.tsv> <folder>
suppressPackageStartupMessages(library(openxlsx))
Sys.setenv(TZ = "UTC")
args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 2) stop("write_openxlsx.R <cases.tsv> <folder>")

unhex <- function(h) {
  if (nchar(h) == 0) return("")
  bytes <- as.raw(strtoi(substring(h, seq(1, nchar(h), 2), seq(2, nchar(h), 2)), 16L))
  s <- rawToChar(bytes)
  Encoding(s) <- "UTF-8"
  s
}

# The books of cases.py's export, each a list of its lines' fields.
books <- list()
for (line in readLines(args[1], encoding = "UTF-8")) {
  f <- strsplit(line, "\t", fixed = TRUE)[[1]]
  if (length(f) < 8) f <- c(f, rep("", 8 - length(f)))
  if (f[1] == "B") {
    books[[length(books) + 1]] <- list(name = f[2], d1904 = f[3] == "1", lines = list())
  } else {
    n <- length(books)
    books[[n]]$lines[[length(books[[n]]$lines) + 1]] <- f
  }
}

for (book in books) {
  if (book$d1904) next
  wb <- createWorkbook(creator = "mervo")
  sheet <- NULL
  for (f in book$lines) {
    kind <- f[1]
    if (kind == "S") {
      sheet <- unhex(f[2])
      addWorksheet(wb, sheet)
    } else if (kind == "C" || kind == "V") {
      r <- as.integer(f[2]) + 1
      c <- as.integer(f[3]) + 1
      k <- f[4]
      if (k == "text") {
        writeData(wb, sheet, unhex(f[6]), startCol = c, startRow = r, colNames = FALSE)
      } else if (k == "rich") {
        runs <- strsplit(f[6], ",", fixed = TRUE)[[1]]
        writeData(wb, sheet, paste(vapply(runs, function(x) unhex(substring(x, 3)), ""), collapse = ""),
                  startCol = c, startRow = r, colNames = FALSE)
      } else if (k == "num") {
        writeData(wb, sheet, as.numeric(f[6]), startCol = c, startRow = r, colNames = FALSE)
      } else if (k == "bool") {
        writeData(wb, sheet, f[6] == "1", startCol = c, startRow = r, colNames = FALSE)
      } else if (k == "date") {
        writeData(wb, sheet, as.POSIXct(f[6], format = "%Y-%m-%dT%H:%M:%S", tz = "UTC"), startCol = c,
                  startRow = r, colNames = FALSE)
      } else if (k == "formula") {
        writeFormula(wb, sheet, substring(unhex(f[6]), 2), startCol = c, startRow = r)
      }
      if (f[5] != "-")
        addStyle(wb, sheet, createStyle(numFmt = unhex(f[5])), rows = r, cols = c)
    } else if (kind == "M") {
      v <- as.integer(f[2:5]) + 1
      mergeCells(wb, sheet, cols = v[2]:v[4], rows = v[1]:v[3])
    } else if (kind == "HR") {
      groupRows(wb, sheet, as.integer(f[2]) + 1, hidden = TRUE)
    } else if (kind == "HC") {
      setColWidths(wb, sheet, as.integer(f[2]) + 1, hidden = TRUE)
    }
  }
  saveWorkbook(wb, file.path(args[2], sprintf("openxlsx-%s.xlsx", book$name)), overwrite = TRUE)
}
