#!/bin/bash
# Makes the corpus of workbooks again (files/): each written by the programs
# and libraries users have, from Debian's packages, and each saved again by
# the other programs; beside each file, file.tsv, the text of every cell as
# LibreOffice shows the file, in the program's text rule. Installs what it
# needs (as root, or through sudo). The test (tst_workbookcorpus) needs none
# of these programs.
#
#   tests/admin/data/workbookcorpus/make-corpus.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
py=/usr/bin/python3   # Debian's, whose packages the scripts use
export PYTHONDONTWRITEBYTECODE=1
packages=(libreoffice-calc-nogui python3-uno gnumeric python3-openpyxl python3-xlsxwriter python3-xlwt
          python3-odf python3-pandas)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

out="$here/files"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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

# What LibreOffice shows of each.
"$py" lo.py expect "$work"/*.xlsx "$work"/*.ods "$work"/*.xls

rm -rf "$out"
mkdir -p "$out"
cp "$work"/*.xlsx "$work"/*.ods "$work"/*.xls "$work"/*.tsv "$out"/
echo "$(ls "$out"/*.tsv | wc -l) workbooks, $(grep -c '^@' "$out"/*.tsv | awk -F: '{s+=$2} END {print s}') sheets, $(du -sh "$out" | cut -f1)"
