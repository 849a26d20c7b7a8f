<?xml version="1.0" encoding="UTF-8"?>
<!-- Workbook part of the student summary: one sheet, "Student List". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <xsl:template match="/">
    <workbook>
      <workbookPr defaultThemeVersion="124226"/>
      <bookViews>
        <workbookView xWindow="0" yWindow="0" windowWidth="25600" windowHeight="19820" tabRatio="690"/>
      </bookViews>
      <sheets>
        <sheet name="Student List" sheetId="1" r:id="rId1"/>
      </sheets>
      <calcPr calcId="140001" concurrentCalc="0" fullCalcOnLoad="1"/>
    </workbook>
  </xsl:template>
</xsl:stylesheet>
