<?xml version="1.0" encoding="UTF-8"?>
<!-- Content types of the session summary workbook: exactly the parts a run writes. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <xsl:template match="/">
    <xsl:variable name="sheet" select="'application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml'"/>
    <Types>
      <Default Extension="xml" ContentType="application/xml"/>
      <Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
      <Default Extension="jpeg" ContentType="image/jpeg"/>
      <Default Extension="jpg" ContentType="image/jpeg"/>
      <Default Extension="png" ContentType="image/png"/>
      <Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
      <Override PartName="/xl/worksheets/sheet1.xml" ContentType="{$sheet}"/>
      <xsl:for-each select="ROOT/SESSION/QUESTIONS/question">
        <Override PartName="/xl/worksheets/sheet{position() + 1}.xml" ContentType="{$sheet}"/>
      </xsl:for-each>
      <Override PartName="/xl/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>
      <Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
      <Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
      <xsl:for-each select="ROOT/SESSION/QUESTIONS/question">
        <Override PartName="/xl/drawings/drawing{position()}.xml" ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/>
      </xsl:for-each>
      <Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>
      <Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>
    </Types>
  </xsl:template>
</xsl:stylesheet>
