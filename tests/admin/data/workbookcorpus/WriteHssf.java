// Writes the corpus's workbooks with Apache POI's HSSF (Excel 97): every
// kind of cell, the formulas' results as POI's own evaluator computes them;
// no workbook of 1904 dates (HSSF gives no way to write one). And the whole
// workbook once more with its stream named in capitals, "WORKBOOK", as
// POI's file system lets a program name it.
//
//   java -cp poi.jar:... WriteHssf <cases.tsv> <folder>
import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.time.LocalDateTime;
import java.time.ZoneOffset;
import java.util.ArrayList;
import java.util.Date;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TimeZone;

import org.apache.poi.hssf.usermodel.HSSFCell;
import org.apache.poi.hssf.usermodel.HSSFCellStyle;
import org.apache.poi.hssf.usermodel.HSSFFont;
import org.apache.poi.hssf.usermodel.HSSFFormulaEvaluator;
import org.apache.poi.hssf.usermodel.HSSFRichTextString;
import org.apache.poi.hssf.usermodel.HSSFRow;
import org.apache.poi.hssf.usermodel.HSSFSheet;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.poifs.filesystem.POIFSFileSystem;
import org.apache.poi.ss.util.CellRangeAddress;

public class WriteHssf {
    static String unhex(String h) {
        byte[] b = new byte[h.length() / 2];
        for (int i = 0; i < b.length; ++i)
            b[i] = (byte) Integer.parseInt(h.substring(2 * i, 2 * i + 2), 16);
        return new String(b, StandardCharsets.UTF_8);
    }

    static class Book {
        String name;
        boolean date1904;
        List<String[]> lines = new ArrayList<>();
    }

    static void cell(HSSFWorkbook wb, HSSFSheet ws, String[] f, Map<String, HSSFCellStyle> styles, HSSFFont bold) {
        int r = Integer.parseInt(f[1]), c = Integer.parseInt(f[2]);
        HSSFRow row = ws.getRow(r) != null ? ws.getRow(r) : ws.createRow(r);
        HSSFCell x = row.createCell(c);
        switch (f[3]) {
        case "text":
            x.setCellValue(unhex(f[5]));
            break;
        case "rich": {
            StringBuilder text = new StringBuilder();
            List<int[]> bolds = new ArrayList<>();
            for (String run : f[5].split(",")) {
                String t = unhex(run.substring(2));
                if (run.charAt(0) == '1')
                    bolds.add(new int[] {text.length(), text.length() + t.length()});
                text.append(t);
            }
            HSSFRichTextString rich = new HSSFRichTextString(text.toString());
            for (int[] b : bolds)
                rich.applyFont(b[0], b[1], bold);
            x.setCellValue(rich);
            break;
        }
        case "num":
            x.setCellValue(Double.parseDouble(f[5]));
            break;
        case "bool":
            x.setCellValue(f[5].equals("1"));
            break;
        case "date":
            x.setCellValue(Date.from(LocalDateTime.parse(f[5]).toInstant(ZoneOffset.UTC)));
            break;
        case "formula":
            x.setCellFormula(unhex(f[5]).substring(1));
            break;
        default:
            throw new IllegalArgumentException(f[3]);
        }
        if (!f[4].equals("-")) {
            String code = unhex(f[4]);
            HSSFCellStyle st = styles.get(code);
            if (st == null) {
                st = wb.createCellStyle();
                st.setDataFormat(wb.createDataFormat().getFormat(code));
                styles.put(code, st);
            }
            x.setCellStyle(st);
        }
    }

    static byte[] write(Book book) throws Exception {
        HSSFWorkbook wb = new HSSFWorkbook();
        HSSFFont bold = wb.createFont();
        bold.setBold(true);
        Map<String, HSSFCellStyle> styles = new HashMap<>();
        HSSFSheet ws = null;
        for (String[] f : book.lines) {
            switch (f[0]) {
            case "S":
                ws = wb.createSheet(unhex(f[1]));
                break;
            case "C":
            case "V":
                cell(wb, ws, f, styles, bold);
                break;
            case "M":
                ws.addMergedRegion(new CellRangeAddress(Integer.parseInt(f[1]), Integer.parseInt(f[3]),
                                                        Integer.parseInt(f[2]), Integer.parseInt(f[4])));
                break;
            case "HR": {
                int r = Integer.parseInt(f[1]);
                (ws.getRow(r) != null ? ws.getRow(r) : ws.createRow(r)).setZeroHeight(true);
                break;
            }
            case "HC":
                ws.setColumnHidden(Integer.parseInt(f[1]), true);
                break;
            default:
                throw new IllegalArgumentException(f[0]);
            }
        }
        HSSFFormulaEvaluator.evaluateAllFormulaCells(wb);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        wb.write(out);
        wb.close();
        return out.toByteArray();
    }

    // The same workbook in a file whose one stream is named "WORKBOOK".
    static byte[] capitals(byte[] file) throws Exception {
        byte[] stream;
        try (POIFSFileSystem fs = new POIFSFileSystem(new ByteArrayInputStream(file));
             InputStream in = fs.createDocumentInputStream("Workbook")) {
            stream = in.readAllBytes();
        }
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        try (POIFSFileSystem fs = new POIFSFileSystem()) {
            fs.createDocument(new ByteArrayInputStream(stream), "WORKBOOK");
            fs.writeFilesystem(out);
        }
        return out.toByteArray();
    }

    static void save(String path, byte[] bytes) throws Exception {
        try (OutputStream o = new FileOutputStream(path)) {
            o.write(bytes);
        }
    }

    public static void main(String[] args) throws Exception {
        TimeZone.setDefault(TimeZone.getTimeZone("UTC"));
        List<Book> books = new ArrayList<>();
        for (String line : Files.readAllLines(Paths.get(args[0]), StandardCharsets.UTF_8)) {
            String[] f = line.split("\t", -1);
            if (f[0].equals("B")) {
                Book b = new Book();
                b.name = f[1];
                b.date1904 = f[2].equals("1");
                books.add(b);
            } else {
                books.get(books.size() - 1).lines.add(f);
            }
        }
        for (Book b : books) {
            if (b.date1904)
                continue;
            byte[] file = write(b);
            save(Paths.get(args[1], "poi-" + b.name + ".xls").toString(), file);
            if (b.name.equals("tutto"))
                save(Paths.get(args[1], "poi-maiuscole-" + b.name + ".xls").toString(), capitals(file));
        }
    }
}
