#!/usr/bin/env python3
"""Writes the two user guides shipped inside the program as small text PDFs.

The guide texts live in tools/guides/*.txt; a form feed starts a new page.
"""
import sys


def escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def make_pdf(title, text):
    pages = text.replace("\\f\n", "\f").split("\f")
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    font = add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    page_ids = []
    pages_id = len(objects) + 2 * len(pages) + 1
    for page in pages:
        lines = ["BT", "/F1 11 Tf", "14 TL", "56 780 Td"]
        first = True
        for line in page.strip("\n").split("\n"):
            if line.startswith("# "):
                lines.append("/F1 16 Tf")
                lines.append(("" if first else "T* ") + "(" + escape(line[2:]) + ") Tj T*")
                lines.append("/F1 11 Tf")
            else:
                lines.append(("" if first else "T* ") + "(" + escape(line) + ") Tj")
            first = False
        lines.append("ET")
        stream = "\n".join(lines)
        content = add("<< /Length %d >>\nstream\n%s\nendstream" % (len(stream.encode("latin-1")), stream))
        page_ids.append(add("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595 842] /Contents %d 0 R"
                            " /Resources << /Font << /F1 %d 0 R >> >> >>" % (pages_id, content, font)))
    add("<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join("%d 0 R" % p for p in page_ids), len(page_ids)))
    info = add("<< /Title (%s) /Producer (tallomir) >>" % escape(title))
    catalog = add("<< /Type /Catalog /Pages %d 0 R >>" % pages_id)

    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += ("%d 0 obj\n%s\nendobj\n" % (i, body)).encode("latin-1")
    xref = len(out)
    out += ("xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)).encode()
    for off in offsets:
        out += ("%010d 00000 n \n" % off).encode()
    out += ("trailer\n<< /Size %d /Root %d 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n"
            % (len(objects) + 1, catalog, info, xref)).encode()
    return bytes(out)


if __name__ == "__main__":
    src, title, dst = sys.argv[1:4]
    with open(src, encoding="utf-8") as f:
        text = f.read()
    with open(dst, "wb") as f:
        f.write(make_pdf(title, text))
