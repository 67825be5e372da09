#!/usr/bin/env python3
"""Writes the small zip archives of this folder with Python's zipfile, a writer independent of
the program's reader. Run it from anywhere: python3 tests/data/archive/make_fixtures.py
The archives are committed; run it again only to change them (the dates are fixed, so the
bytes come out the same)."""

import io
import pathlib
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
DATE = (2024, 5, 21, 9, 0, 0)

# Two lines of a price master, CP932 with CR LF, as the members hold them.
CSV = '"1","Y","610406079","ガスター散２％","ｶﾞｽﾀｰｻﾝ2%"\r\n"2","Y","620000001","アスピリン","ｱｽﾋﾟﾘﾝ"\r\n'.encode("cp932")
TXT = "1234567100     ガスター錠１０ｍｇ \r\n".encode("cp932")


class Cp932Info(zipfile.ZipInfo):
    """A name stored in CP932 without the UTF-8 flag, as Japanese archivers write it."""

    def _encodeFilenameFlags(self):
        return self.filename.encode("cp932"), self.flag_bits


class Unseekable(io.RawIOBase):
    """Makes zipfile write data descriptors, as archivers writing to a pipe do."""

    def __init__(self, target):
        self.target = target

    def writable(self):
        return True

    def write(self, b):
        return self.target.write(b)


def info(name, method=zipfile.ZIP_DEFLATED, cls=zipfile.ZipInfo):
    i = cls(name, DATE)
    i.compress_type = method
    return i


def write(path, members, comment=b"", stream=None):
    with open(HERE / path, "wb") as f:
        target = Unseekable(f) if stream == "unseekable" else f
        with zipfile.ZipFile(target, "w") as z:
            for member, data, *force in members:
                with z.open(member, "w", force_zip64=bool(force)) as m:
                    m.write(data)
            z.comment = comment


write("utf8_name.zip", [(info("薬価基準.csv"), CSV)])
write("cp932_name.zip", [(info("薬価基準.csv", cls=Cp932Info), CSV)])
write("stored_with_comment.zip", [(info("y.csv", zipfile.ZIP_STORED), CSV)],
      comment="2024年5月21日版".encode("cp932"))
write("data_descriptor.zip", [(info("y.csv"), CSV)], stream="unseekable")
write("zip64_local.zip", [(info("y.csv"), CSV, "zip64")])
# zip64 everywhere it can be: zipfile's limits lowered to 0 make it write zip64 sizes in both
# headers and the zip64 end record and locator, as it would for an archive beyond 4 GiB.
limits = zipfile.ZIP64_LIMIT, zipfile.ZIP_FILECOUNT_LIMIT
zipfile.ZIP64_LIMIT = zipfile.ZIP_FILECOUNT_LIMIT = 0
write("zip64_all.zip", [(info("y.csv"), CSV, "zip64")])
zipfile.ZIP64_LIMIT, zipfile.ZIP_FILECOUNT_LIMIT = limits
write("several.zip", [(info("読んでください.txt"), TXT), (info("data/", zipfile.ZIP_STORED), b""),
                      (info("data/y_ALL.CSV"), CSV), (info("data/logo.png", zipfile.ZIP_STORED), b"\x89PNG")])
write("two_csv.zip", [(info("y_ALL20240521.csv"), CSV), (info("y_20240613.csv"), CSV)])
write("folder_only.zip", [(info("data/", zipfile.ZIP_STORED), b"")])
write("empty.zip", [])
