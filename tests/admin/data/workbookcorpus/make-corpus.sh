#!/bin/bash
# Makes the corpus of workbooks again (files/): each written by the programs
# and libraries users have, from Debian's packages and the npm registry, and
# each saved again by other programs; beside each file, file.tsv, the text
# of every cell as LibreOffice shows the file, in the program's text rule,
# or, for a form the reader does not read, the reason it refuses it with.
# Installs what it needs (Debian's packages as root, or through sudo; npm's
# into a cache folder of the user's, never into the tree). The test
# (tst_workbookcorpus) needs none of these programs.
#
#   tests/admin/data/workbookcorpus/make-corpus.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
py=/usr/bin/python3   # Debian's, whose packages the scripts use
export PYTHONDONTWRITEBYTECODE=1
packages=(libreoffice-calc-nogui python3-uno gnumeric python3-openpyxl python3-xlsxwriter python3-xlwt
          python3-odf python3-pandas libexcel-writer-xlsx-perl libspreadsheet-writeexcel-perl
          r-base-core r-cran-openxlsx libapache-poi-java calligrasheets)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and a Java compiler, wherever they came from.
command -v npm >/dev/null || missing+=(nodejs npm)
command -v javac >/dev/null || missing+=(default-jdk-headless)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# SheetJS and exceljs, at the versions the corpus was made with.
npmdir=${XDG_CACHE_HOME:-$HOME/.cache}/mervo-corpus/npm
npm_packages=(xlsx@0.18.5 exceljs@4.4.0)
if ! [ -f "$npmdir/.installed" ] || [ "$(cat "$npmdir/.installed")" != "${npm_packages[*]}" ]; then
  rm -rf "$npmdir"
  mkdir -p "$npmdir"
  echo '{"private": true}' >"$npmdir/package.json"
  (cd "$npmdir" && npm install --no-audit --no-fund --silent "${npm_packages[@]}")
  echo "${npm_packages[*]}" >"$npmdir/.installed"
fi
export NODE_PATH="$npmdir/node_modules"
export TZ=UTC  # the dates the libraries convert, whatever the user's zone

out="$here/files"
work=$(mktemp -d)
aux=$(mktemp -d)
trap 'rm -rf "$work" "$aux"' EXIT
cd "$here"

# The libraries' and LibreOffice's own workbooks.
"$py" write_libs.py "$work"
"$py" lo.py write "$work"

# Gnumeric: the XlsxWriter workbooks read and written again in every form
# Gnumeric writes, and LibreOffice's own workbooks likewise.
# (excel_dsf: one file of both the Excel 95 and the Excel 97 stream; with
# strict set, the OpenDocument form of strict conformance too.)
gnumeric() {  # source file, forms: its sheets in the forms of Gnumeric's given
  local src=$1 stem ext
  shift
  stem=$(basename "${src%.*}"); ext=${src##*.}
  for f in "$@"; do
    ssconvert -T "Gnumeric_Excel:${f%%:*}" "$src" "$work/$stem-$ext.gnumeric-${f%%:*}.${f##*:}" >/dev/null 2>&1
  done
  ssconvert -T Gnumeric_OpenCalc:odf "$src" "$work/$stem-$ext.gnumeric-odf.ods" >/dev/null 2>&1
  [ -z "${strict:-}" ] || ssconvert -T Gnumeric_OpenCalc:openoffice "$src" "$work/$stem-$ext.gnumeric-openoffice.ods" >/dev/null 2>&1
}
for src in "$work"/xlsxwriter-{tutto,date1904,lungo,controlli}.xlsx; do
  strict=1 gnumeric "$src" xlsx2:xlsx xlsx:xlsx excel_biff8:xls excel_biff7:xls excel_dsf:xls
done
for src in "$work"/libreoffice-{tutto,date1904}.{xlsx,ods,xls}; do
  gnumeric "$src" xlsx2:xlsx excel_biff8:xls excel_biff7:xls
done

# LibreOffice: every library's and Gnumeric's own workbook saved again in
# its three forms.
sources=()
for src in "$work"/*; do
  case $(basename "$src") in libreoffice-* | *lungo* | *gnumeric-xlsx.xlsx | *excel_dsf.xls | *openoffice.ods) continue ;; esac
  sources+=("$src")
done
"$py" lo.py convert "$work" "${sources[@]}"

# The writers of other languages, from the same cases.
"$py" cases.py "$aux/cases.tsv"
new=()
collect() {  # the workbooks in $aux/new, moved into $work
  local f
  for f in "$aux"/new/*; do
    mv "$f" "$work/"
    new+=("$work/$(basename "$f")")
  done
}
mkdir -p "$aux/new"
node write_js.js write "$aux/cases.tsv" "$aux/new"
perl write_perl.pl "$aux/cases.tsv" "$aux/new"
Rscript write_openxlsx.R "$aux/cases.tsv" "$aux/new" 2>/dev/null
poi=/usr/share/java/poi.jar:/usr/share/java/commons-collections4.jar:/usr/share/java/commons-math3.jar:/usr/share/java/commons-codec.jar
javac -nowarn -d "$aux" -cp "$poi" WriteHssf.java
java -cp "$aux:$poi" WriteHssf "$aux/cases.tsv" "$aux/new"
# Calligra Sheets: XlsxWriter's and LibreOffice's workbooks saved as .ods
# (its own form, which it converts from the others only).
for src in "$work"/xlsxwriter-{tutto,date1904,controlli}.xlsx "$work"/libreoffice-{tutto,date1904}.{xlsx,xls}; do
  stem=$(basename "${src%.*}"); ext=${src##*.}
  QT_QPA_PLATFORM=offscreen calligraconverter --batch --mimetype application/vnd.oasis.opendocument.spreadsheet \
    "$src" "$aux/new/$stem-$ext.calligra.ods" >/dev/null 2>&1
done
collect

# The workbooks the reader refuses, each with its reason: the forms SheetJS
# writes that the reader does not read (an .xlsb renamed .xlsx, a flat
# .fods renamed .ods, an Excel 2 worksheet), and openxlsx's sheet of control
# characters, which it writes as they are, where XML takes none.
refused=()
refusal() {  # file, sheet asked for, the reader's reason
  printf '@\t%s\n!\t%s\n' "$2" "$3" >"$work/$1.tsv"
  refused+=("$1")
}
refusal sheetjs-xlsb-tutto.xlsx Vuoti "Il file non si può leggere: è una cartella di lavoro binaria di Excel (.xlsb), una forma che il programma non legge: salvarla in Excel come cartella di lavoro .xlsx."
refusal sheetjs-fods-tutto.ods Vuoti "Il file non si può leggere: è un foglio di calcolo OpenDocument in un solo file XML (.fods), una forma che il programma non legge: salvarlo come foglio di calcolo .ods."
refusal sheetjs-biff2-tutto.xls Vuoti "Il file non si può leggere: è un foglio di lavoro di Excel 2, una versione che il programma non legge: salvarlo in Excel come cartella di lavoro .xlsx (o .xls di Excel 97-2003)."
refusal openxlsx-controlli.xlsx Controlli "L'elenco dei testi del foglio 'Controlli' non si legge: contiene un carattere o un segno non valido (riga 1)."

# SheetJS: every other new workbook read and written back in its own form.
for src in "${new[@]}"; do
  name=$(basename "$src")
  case $name in sheetjs-*) continue ;; esac
  stem=${name%.*}; ext=${name##*.}
  node write_js.js resave "$src" "$work/$stem-$ext.sheetjs.$ext" $([[ $name == *biff5* ]] && echo biff5)
done

# Workbooks with charts: Spreadsheet::WriteExcel's (one embedded, one on a
# chart sheet) saved again by Gnumeric and by LibreOffice in every form
# each writes; LibreOffice's own (embedded) and Excel::Writer::XLSX's
# (embedded and on a chart sheet) came with their workbooks.
src="$work/writeexcel-grafici.xls"
strict=1 gnumeric "$src" xlsx2:xlsx xlsx:xlsx excel_biff8:xls excel_biff7:xls excel_dsf:xls
"$py" lo.py convert "$work" "$src"

# What LibreOffice shows of each.
shown=()
for f in "$work"/*.xlsx "$work"/*.ods "$work"/*.xls; do
  case " ${refused[*]} " in *" $(basename "$f") "*) continue ;; esac
  shown+=("$f")
done
"$py" lo.py expect "${shown[@]}"

rm -rf "$out"
mkdir -p "$out"
cp "$work"/*.xlsx "$work"/*.ods "$work"/*.xls "$work"/*.tsv "$out"/
echo "$(ls "$out"/*.tsv | wc -l) workbooks, $(grep -c '^@' "$out"/*.tsv | awk -F: '{s+=$2} END {print s}') sheets, $(du -sh "$out" | cut -f1)"
