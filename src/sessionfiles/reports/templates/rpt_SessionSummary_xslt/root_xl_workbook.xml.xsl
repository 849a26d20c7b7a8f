<?xml version="1.0" encoding="UTF-8"?>
<!-- Workbook part of the session summary: the summary sheet, then one sheet per question. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:import href="HelperExcel.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>

  <xsl:template match="/">
    <xsl:variable name="sheetKeyTree">
      <xsl:call-template name="sheetKeys"><xsl:with-param name="questions" select="ROOT/SESSION/QUESTIONS/question"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="sheetKeys" select="exsl:node-set($sheetKeyTree)/*"/>
    <workbook>
      <workbookPr defaultThemeVersion="124226"/>
      <bookViews>
        <workbookView xWindow="0" yWindow="0" windowWidth="25500" windowHeight="14520" tabRatio="614"/>
      </bookViews>
      <sheets>
        <sheet name="Session - Summary" sheetId="1" r:id="rId1"/>
        <xsl:for-each select="ROOT/SESSION/QUESTIONS/question">
          <xsl:variable name="name"><xsl:call-template name="sheetName"><xsl:with-param name="keys" select="$sheetKeys"/><xsl:with-param name="place" select="position()"/></xsl:call-template></xsl:variable>
          <sheet name="{$name}" sheetId="{position() + 1}" r:id="rId{position() + 1}"/>
        </xsl:for-each>
      </sheets>
      <calcPr calcId="140001" concurrentCalc="0" fullCalcOnLoad="1"/>
    </workbook>
  </xsl:template>
</xsl:stylesheet>
